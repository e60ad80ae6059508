// Local notifications on a desktop's notification service (a private bus with the
// notification daemon mock): texts never read as markup, a later one of the same id in
// place of the first, nothing supported without the service, and at the exit without
// the helper the notification still shows.
#include <gtest/gtest.h>

#include "PrivateBus.hpp"
#include "QtTestApp.hpp"
#include <QDateTime>
#include <QTimer>

#include "platform/qt/desktop/QtNotifications.hpp"
#include "platform/qt/desktop/ReminderClick.hpp"
#include "platform/qt/desktop/ReminderHandOff.hpp"
#include "runtime/Date.hpp"

namespace {

struct DesktopNotificationsTest : ::testing::Test {
    PrivateBus bus;
    void SetUp() override {
        SKIP_WITHOUT_DBUS(bus);
        QString error;
        ASSERT_TRUE(bus.startNotificationServer(&error)) << error.toStdString();
    }
    rt::Date inMs(std::int64_t ms) const { return {rt::dateSource().now().ms + ms}; }
};

TEST_F(DesktopNotificationsTest, ShowsAtItsTimeInPlaceOfTheEarlierOneWithTheTextsAsTheyAre) {
    QtNotifications notes(QStringLiteral("/nonexistent/quentaro-reminder"), bus.connect(QStringLiteral("app")));
    ASSERT_TRUE(notes.supported());
    notes.schedule(100, inMs(0), "Last saved route: ", "Main St. 1 & <b>2</b>\nTown");
    ASSERT_TRUE(spinUntil([&] { return bus.notifyCalls().size() == 1; }));
    const auto& first = bus.notifyCalls()[0];
    EXPECT_EQ(first.replaces, 0u);
    EXPECT_EQ(first.title, QStringLiteral("Last saved route: "));
    // The daemon reads bodies as markup: the text arrives escaped, shown as it is.
    EXPECT_EQ(first.body, QStringLiteral("Main St. 1 &amp; &lt;b&gt;2&lt;/b&gt;\nTown"));

    bus.sync();  // the daemon's id for the first one is back
    notes.schedule(100, inMs(0), "Last saved route: ", "Elm St. 5");
    ASSERT_TRUE(spinUntil([&] { return bus.notifyCalls().size() == 2; }));
    EXPECT_EQ(bus.notifyCalls()[1].replaces, 1u) << "in place of the first";
}

TEST_F(DesktopNotificationsTest, AtTheExitWithoutTheHelperItShowsAtOnce) {
    QtNotifications notes(QStringLiteral("/nonexistent/quentaro-reminder"), bus.connect(QStringLiteral("app")));
    notes.schedule(100, inMs(2000), "Last saved position: ", "Main St. 1");
    notes.schedule(7, inMs(3'600'000), "later", "dropped");
    notes.flush();
    ASSERT_TRUE(spinUntil([&] { return !bus.notifyCalls().empty(); }));
    bus.sync();
    ASSERT_EQ(bus.notifyCalls().size(), 1u);
    EXPECT_EQ(bus.notifyCalls()[0].body, QStringLiteral("Main St. 1"));
}

// The reminder helper's notification: a click on it (its "default" action) runs what
// opens the app; without a click the helper stops listening when its time is up.
TEST_F(DesktopNotificationsTest, AClickOnTheRemindersNotificationOpensTheApp) {
    Reminder r;
    r.atMs = QDateTime::currentMSecsSinceEpoch();
    r.appName = QStringLiteral("Quentaro");
    r.title = QStringLiteral("Last saved route: ");
    r.body = QStringLiteral("Main St. 1");
    int opened = 0;
    QTimer::singleShot(0, [&] {
        bus.sync();
        bus.clickNotification(1);  // the daemon's first id
    });
    EXPECT_EQ(ReminderHandOff::run(r, bus.connect(QStringLiteral("helper")), [&] { ++opened; }), 0);
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(bus.notifyCalls().size(), 1u);
    EXPECT_EQ(bus.notifyCalls()[0].actions, (QStringList{QStringLiteral("default"), QStringLiteral("Quentaro")}));
    EXPECT_EQ(bus.notifyCalls()[0].hints.value(QStringLiteral("desktop-entry")).toString(),
              QStringLiteral(QUENTARO_APP_ID));

    EXPECT_FALSE(ReminderClick::wait(bus.connect(QStringLiteral("helper")), 1, 50));  // no click
}

TEST(DesktopNotificationsAbsent, WithoutTheServiceNothingIsSupported) {
    PrivateBus bus;
    SKIP_WITHOUT_DBUS(bus);
    QtNotifications notes(QStringLiteral("/nonexistent/quentaro-reminder"), bus.connect(QStringLiteral("app")));
    EXPECT_FALSE(notes.supported());
    notes.schedule(100, rt::Date{0}, "t", "b");
    EXPECT_EQ(notes.pendingCount(), 0u);
}

}  // namespace
