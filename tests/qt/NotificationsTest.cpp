// Local notifications: waiting while the app runs, handed over at the exit when due
// soon (with their time), replaced by id and cancelled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QtTestApp.hpp"
#include "platform/qt/desktop/QtNotifications.hpp"
#include "runtime/Date.hpp"

namespace {

// The clock stands still, so in(2000) gives the same instant whenever a test evaluates it, and due
// times can be compared exactly.
class FixedDate : public rt::DateSource {
public:
    rt::Date now() const override { return {1'457'157'849'000}; }
};

struct Shown {
    int id;
    std::string title, body;
    bool atExit;
    std::int64_t at = 0;  // handed over: when it is due
};

class NotificationsTest : public ::testing::Test {
protected:
    void SetUp() override { rt::setDateSource(&date_); }
    // The source is a member of this fixture, so the global pointer to it is reset before the
    // fixture is destroyed.
    void TearDown() override { rt::setDateSource(nullptr); }
    rt::Date in(std::int64_t ms) const { return {date_.now().ms + ms}; }

    FixedDate date_;
    std::vector<Shown> shown_;
    // Both callbacks append to shown_, which is declared before notes_ and so is destroyed after
    // it. Only the second one fills in the due time; entries from the first keep at = 0.
    QtNotifications notes_{[this](int id, const QString& t, const QString& b) {
                               shown_.push_back({id, t.toStdString(), b.toStdString(), false});
                           },
                           [this](int id, const Reminder& r) {
                               shown_.push_back({id, r.title.toStdString(), r.body.toStdString(), true, r.atMs});
                           }};
};

}  // namespace

TEST_F(NotificationsTest, DueNowShowsOnTheEventLoopNotInsideSchedule) {
    // One second overdue already, yet nothing may be shown until the event loop runs.
    notes_.schedule(100, in(-1000), "Last saved route: ", "Main St. 1\nTown");
    EXPECT_TRUE(shown_.empty());
    ASSERT_TRUE(spinUntil([&] { return !shown_.empty(); }));
    EXPECT_EQ(shown_[0].id, 100);
    EXPECT_EQ(shown_[0].body, "Main St. 1\nTown");
    EXPECT_FALSE(shown_[0].atExit);
}

TEST_F(NotificationsTest, AtExitTheOnesDueSoonAreHandedOverAndLaterOnesAreDropped) {
    notes_.schedule(100, in(2000), "Last saved route: ", "soon");
    notes_.schedule(7, in(3'600'000), "t", "much later");
    notes_.flush();
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].body, "soon");
    EXPECT_TRUE(shown_[0].atExit);
    // The clock's 1'457'157'849'000 plus 2000 gives 1'457'157'851'000.
    EXPECT_EQ(shown_[0].at, in(2000).ms) << "shown at its time, not at the exit";
    EXPECT_EQ(notes_.pendingCount(), 0u);
}

TEST_F(NotificationsTest, SameIdReplacesAndCancelRemoves) {
    notes_.schedule(100, in(2000), "a", "first");
    notes_.schedule(100, in(2000), "b", "second");
    EXPECT_EQ(notes_.pendingCount(), 1u);
    notes_.cancel(100);
    notes_.cancel(100);  // nothing left: harmless
    notes_.flush();
    EXPECT_TRUE(shown_.empty());

    // The first flush showed nothing, so the single entry expected below can only come from this
    // call, which also proves that a cancelled id can be used again.
    notes_.schedule(100, in(2000), "b", "second");
    notes_.flush();
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].title, "b");
}
