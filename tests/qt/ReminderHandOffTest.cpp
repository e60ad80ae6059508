// What the app hands to the reminder helper: read back whole, texts cut to their limits,
// and anything else on the helper's input refused.
#include <gtest/gtest.h>

#include "QtTestApp.hpp"
#include "platform/qt/ReminderHandOff.hpp"

TEST(ReminderHandOff, ARequestReadsBackAndAnythingElseIsRefused) {
    Reminder r;
    r.atMs = 1'457'161'451'000;
    r.replaces = 7;
    r.appName = QStringLiteral("Quentaro");
    r.title = QStringLiteral("Last saved route: ");
    r.body = QString(5000, QLatin1Char('a'));  // longer than a body may be
    const QByteArray request = ReminderHandOff::encode(r);
    ASSERT_LE(request.size(), ReminderHandOff::kMaxRequestBytes);
    const std::optional<Reminder> back = ReminderHandOff::decode(request);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->atMs, r.atMs);
    EXPECT_EQ(back->replaces, 7u);
    EXPECT_EQ(back->title, r.title);
    EXPECT_EQ(back->body.size(), ReminderHandOff::kMaxBody);

    for (const QByteArray& other : {QByteArray(), QByteArray("not a reminder"), request.left(request.size() - 3),
                                    QByteArray(ReminderHandOff::kMaxRequestBytes + 1, '\0')})
        EXPECT_FALSE(ReminderHandOff::decode(other)) << other.size();
}
