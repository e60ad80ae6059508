// The reminder left behind by the exit dialog's yes: notification 100, two seconds
// later, naming the newest stored route or position as the settings choose; "off" and
// an empty list leave none, and an end of the app in another way schedules nothing.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Items/Navibutton_Neu.hpp"
#include "Sprache/Lang.hpp"
#include "VO/PositionVO.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "support/AppHarness.hpp"
#include "support/TreeHelpers.hpp"

namespace {

struct ReminderFlow : ::testing::Test {
    support::AppHarness app;
    // The constructor already makes a start, so a test may use the app at once. The cases that
    // loop call freshStart() again for each round.
    ReminderFlow() { freshStart(); }
    // A later start on a store with empty lists (what an earlier case saved is gone).
    void freshStart() {
        rt::Value r;
        // A counter above zero makes this a later start, without the privacy dialog. It must be
        // stored before the restart, which reads it.
        r.set("startcounter", rt::Value(2));
        app.store(r);
        app.restart();
        app.time.advance(100);
        // Back to zero because exitThroughTheDialog() expects exactly one exit, also in the second
        // round of a loop.
        app.fakes.device.exits = 0;
    }
    static void addRoutes(int n) {
        for (int i = 1; i <= n; ++i) {
            auto route = std::make_shared<RouteVO>();
            route->zieladresse("Destination " + std::to_string(i) + "\nTown");
            // Inserting at the front leaves the highest number first: addRoutes(3) gives 3, 2, 1,
            // so "Destination 3" is the newest.
            AppVars::routeArray.insert(AppVars::routeArray.begin(), route);  // newest first
        }
    }
    static void addPosition(const std::string& address) {
        auto p = std::make_shared<PositionVO>();
        p->adresse(address);
        AppVars::positionarr.insert(AppVars::positionarr.begin(), p);
    }
    // The back key, then yes on the exit dialog, as a person ends the app.
    void exitThroughTheDialog() {
        app.time.stage.keyDown(rt::kBackKey);
        // Lets the dialog slide in before yes is pressed. The expected firing time in the first
        // test counts on these 500 ms.
        app.time.advance(500);
        auto buttons = support::findAll<Navibutton_Neu>(*app.root);
        // Goes from the back to take the last yes found, and presses only that one.
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
            if ((*it)->text() == Lang::yes) {
                ASSERT_TRUE(support::click(app.time.stage, *(*it)->bg));
                break;
            }
        // Also catches a yes that was not found, since the loop then ends without a press.
        ASSERT_EQ(app.fakes.device.exits, 1);
    }
    std::int64_t now() const { return rt::dateSource().now().ms; }
};

TEST_F(ReminderFlow, ExitNamesTheNewestOfTheChosenList) {
    // The second and fourth rows have entries only in the list that is not chosen: an empty list
    // must not fall back to the other.
    const struct {
        const char* name;
        bool route;
        int routes;
        const char* position;  // nullptr: none stored
        const char* title;     // nullptr: no reminder
        const char* body;
    } cases[] = {
        {"route, three stored", true, 3, "Main St. 1", "Last saved route: ", "Destination 3\nTown"},
        {"route, none stored but positions", true, 0, "Main St. 1", nullptr, nullptr},
        {"position", false, 3, "Main St. 1\nTown", "Last saved position: ", "Main St. 1\nTown"},
        {"position, none stored", false, 3, nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshStart();
        AppVars::notification_route = c.route;
        addRoutes(c.routes);
        if (c.position) {
            // Stored first, so that c.position goes in front of it and is the newest.
            addPosition("Older St. 9");
            addPosition(c.position);
        }
        // The fake outlives the restart, so a reminder from the row before would still be in it.
        app.fakes.notifications.scheduled.clear();
        // Taken before the dialog opens: 500 ms of sliding in plus the 2000 ms delay put the
        // reminder 2500 ms from now.
        const std::int64_t exitAt = now() + 500;  // after the dialog's slide-in
        exitThroughTheDialog();
        if (!c.title) {
            EXPECT_TRUE(app.fakes.notifications.scheduled.empty());
            continue;
        }
        ASSERT_EQ(app.fakes.notifications.scheduled.size(), 1u);
        // The key is the notification's id; at() throws if the reminder was scheduled under
        // another one.
        const auto& n = app.fakes.notifications.scheduled.at(100);
        EXPECT_EQ(n.title, c.title);
        EXPECT_EQ(n.body, c.body);
        EXPECT_EQ(n.fireAt.ms, exitAt + 2000);
    }
}

TEST_F(ReminderFlow, OffCancelsWhateverTheListsHold) {
    AppVars::notification_route = true;
    AppVars::notification_intervall = "off";
    addRoutes(2);
    // A reminder already waiting under the same id makes the cancelling visible: without it, the
    // empty list below would prove nothing.
    app.fakes.notifications.schedule(100, rt::Date{now() + 60000}, "earlier", "still waiting");
    exitThroughTheDialog();
    EXPECT_TRUE(app.fakes.notifications.scheduled.empty());
    EXPECT_EQ(app.fakes.notifications.cancelled, std::vector<int>{100});
    EXPECT_EQ(*app.stored().find("notification_intervall"), rt::Value("off")) << "the exit still saves";
}

TEST_F(ReminderFlow, NoReminderWithoutTheExitDialogsYes) {
    addRoutes(1);
    AppVars::notification_route = true;
    app.time.stage.keyDown(rt::kBackKey);
    app.time.advance(500);
    auto buttons = support::findAll<Navibutton_Neu>(*app.root);
    for (auto& b : buttons) {
        if (b->text() == Lang::no) {
            ASSERT_TRUE(support::click(app.time.stage, *b->bg));
        }
    }
    app.time.advance(600);
    // Ends the app after the dialog was answered with no. The earlier reminder must be left alone
    // too, so the cancelled list is checked as well.
    app.shutDown();  // the platform ends the app
    EXPECT_TRUE(app.fakes.notifications.scheduled.empty());
    EXPECT_TRUE(app.fakes.notifications.cancelled.empty());
}

// A notification service that fails.
class BrokenNotifications : public support::FakeNotifications {
public:
    // Throws on every call, so a reminder that is attempted fails in the middle of the exit.
    void schedule(int, rt::Date, const std::string&, const std::string&) override { throw std::runtime_error("bus"); }
};

TEST_F(ReminderFlow, MissingOrFailingNotificationsStillSaveAndEnd) {
    BrokenNotifications broken;
    for (bool supported : {false, true}) {
        SCOPED_TRACE(supported ? "failing" : "not supported");
        broken.isSupported = supported;
        rt::Platform p = app.fakes.services();
        p.notifications = &broken;
        // Installed before freshStart(), so the restarted app already runs with this service.
        app.fakes.install(p);
        freshStart();
        addRoutes(1);
        AppVars::notification_route = true;
        // Set after the start, so it can be in the store only if the exit saved it.
        AppVars::driver_name = "Ana";
        exitThroughTheDialog();
        EXPECT_EQ(*app.stored().find("driver_name"), rt::Value("Ana"));
    }
}

}  // namespace
