// Push registration and the analytics tracker at start: set up only where the device
// offers them and the build has an account; the version tag after a registered token;
// a dismissed alert opens its link only when it is a web address.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Screens/MainScreen_handler.hpp"
#include "eigeneKlasse/MyPush.hpp"
#include "support/AppHarness.hpp"
#include "support/TestEnvironment.hpp"

namespace {

using support::EnvOverride;

// The two account variables are members ahead of the harness, so they are set before it is built
// and last until after it is gone. A test sets the fakes, boots or restarts the app, plays a
// device event through the push fake and reads what the fakes recorded.
struct PushStart : ::testing::Test {
    EnvOverride appId{"PUSH_APP_ID", "push-app-1"};
    EnvOverride senderId{"PUSH_SENDER_ID", "4711"};
    support::AppHarness app;
    PushStart() {
        rt::Value r;
        r.set("startcounter", rt::Value(1));  // no privacy dialog
        app.store(r);
        // Set before the start, because the tag sent after a token is expected to carry exactly
        // this version.
        app.fakes.device.version = "2.3.1";
    }
};

TEST_F(PushStart, RegistersOnlyWithPushNotificationsAndAnAccount) {
    const struct {
        const char* name;
        bool push, notifications;
        const char* appId;
        int inits;
    } cases[] = {
        {"everything there", true, true, "push-app-1", 1},
        {"no push on the device", false, true, "push-app-1", 0},
        {"no notifications", true, false, "push-app-1", 0},
        {"no push account", true, true, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This shadows the fixture's app id for one row. The sender id stays set in every row, so
        // the last row shows that the app id alone can keep push from being set up.
        EnvOverride id("PUSH_APP_ID", c.appId);
        // The fresh fake drops the count and the ids of the row before, since inits is compared as
        // an absolute number. It has to come before the support flag is set, or the flag would be
        // lost with it.
        app.fakes.push = {};
        app.fakes.push.isSupported = c.push;
        app.fakes.notifications.isSupported = c.notifications;
        app.restart();
        EXPECT_EQ(app.fakes.push.inits, c.inits);
        if (c.inits) {
            EXPECT_EQ(app.fakes.push.appId, "push-app-1");
            EXPECT_EQ(app.fakes.push.senderId, "4711");
        }
        // A finished init is not enough: the flag stays false here even in the first row and turns
        // true only once a token is registered, as the next test shows.
        EXPECT_FALSE(MyPush::supported);
    }
}

TEST_F(PushStart, ARegisteredTokenSendsTheVersionTagOnce) {
    app.boot();
    MyPush::sendInfos();  // before any token: nothing
    // A refused registration and two messages reach the app without a token, and none of them may
    // send a tag or set the flag. Both messages carry a web link, so the check at the end of the
    // test has something that could have been opened.
    app.fakes.push.failRegistration("no network");
    app.fakes.push.receiveForeground(R"({"extras":{"custom":"{\"u\":\"https://a.example\"}"}})");
    app.fakes.push.resume(R"({"extras":{"custom":"{\"u\":\"https://a.example\"}"}})");
    EXPECT_TRUE(app.fakes.push.tags.empty());
    EXPECT_FALSE(MyPush::supported);

    app.fakes.push.registerToken("endpoint-1");
    EXPECT_TRUE(MyPush::supported);
    ASSERT_EQ(app.fakes.push.tags.size(), 1u);
    // The whole list of pairs is compared, so a further tag beside the version fails the test too.
    const std::vector<std::pair<std::string, std::string>> expected{{"version", "2.3.1"}};
    EXPECT_EQ(app.fakes.push.tags[0], expected);
    EXPECT_TRUE(app.fakes.urls.opened.empty()) << "only a dismissed alert opens its link";
}

TEST_F(PushStart, ADismissedAlertOpensOnlyAWebLink) {
    app.boot();
    // The custom field is JSON inside a JSON string, hence the escaped quotes around i and u. The
    // link is spliced in as it is, so a value with a quote or a backslash would break the payload.
    const auto payload = [](const std::string& u) {
        return R"({"extras":{"alert":"News","custom":"{\"i\":\"1\",\"u\":\")" + u + R"(\"}"}})";
    };
    // The last three rows have no link to find: no u in custom, a custom that does not parse, and
    // a payload that does not parse. They have to pass quietly, just like the links that are
    // refused.
    const struct {
        std::string payload;
        bool opens;
    } cases[] = {
        {payload("https://news.example/fares"), true},
        {payload("file:///home/user/.ssh/id_rsa"), false},
        {payload("javascript:alert(document.cookie)"), false},
        {payload("/bin/sh -c reboot"), false},
        {R"({"extras":{"alert":"News","custom":"{\"i\":\"1\"}"}})", false},
        {R"({"extras":{"custom":"not json"}})", false},
        {"not json at all", false},
    };
    for (const auto& c : cases) {
        // Without this, the link opened by the first row would be counted again in each later one.
        app.fakes.urls.opened.clear();
        app.fakes.push.dismissAlert(c.payload);
        EXPECT_EQ(app.fakes.urls.opened.size(), c.opens ? 1u : 0u) << c.payload;
    }
    app.fakes.urls.opened.clear();
    // The loop compares only how many links were opened, so the good payload is sent once more to
    // see that its address arrives unchanged.
    app.fakes.push.dismissAlert(payload("https://news.example/fares"));
    ASSERT_EQ(app.fakes.urls.opened.size(), 1u);
    EXPECT_EQ(app.fakes.urls.opened[0], "https://news.example/fares");
}

// An analytics client whose calls fail.
class ThrowingAnalytics : public support::FakeAnalytics {
public:
    // Both calls throw, so the start meets a failure whichever of them it makes first.
    void createTracker(const rt::AnalyticsAccount&) override { throw std::runtime_error("tracker"); }
    void enableAdvertisingIdCollection() override { throw std::runtime_error("advertising id"); }
};

TEST(AnalyticsStart, TrackerOnlyWithTrackingIdAndSecret) {
    const struct {
        const char* name;
        const char* id;
        const char* secret;
        bool supported;
        bool tracker;
    } cases[] = {
        {"complete account", "G-TEST1", "s3cret", true, true},
        {"no secret", "G-TEST1", "", true, false},
        {"no tracking id", "", "s3cret", true, false},
        {"analytics not supported", "G-TEST1", "s3cret", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnvOverride id("GOOGLE_ANALYTICS_TRACKING_ID", c.id);
        EnvOverride secret("GOOGLE_ANALYTICS_API_SECRET", c.secret);
        EnvOverride base("ANALYTICS_BASE", "http://127.0.0.1:1/");
        // Built after the overrides and anew for each row, so it starts under the row's account
        // and with no trackers from the row before.
        support::AppHarness app;
        app.fakes.analytics.isSupported = c.supported;
        app.boot();
        ASSERT_EQ(app.fakes.analytics.trackers.size(), c.tracker ? 1u : 0u);
        // Collection of the advertising id goes with the tracker: on where one was made, off in
        // the other three rows.
        EXPECT_EQ(app.fakes.analytics.advertisingId, c.tracker);
        if (c.tracker) {
            EXPECT_EQ(app.fakes.analytics.trackers[0].trackingId, "G-TEST1");
            EXPECT_EQ(app.fakes.analytics.trackers[0].apiSecret, "s3cret");
            // The base was given with a slash at its end and is expected without it.
            EXPECT_EQ(app.fakes.analytics.trackers[0].collectBase, "http://127.0.0.1:1");
        }
    }
}

TEST(AnalyticsStart, AFailingClientDoesNotStopTheStart) {
    // With either value missing no tracker would be tried, and the failing client would never be
    // reached.
    EnvOverride id("GOOGLE_ANALYTICS_TRACKING_ID", "G-TEST1");
    EnvOverride secret("GOOGLE_ANALYTICS_API_SECRET", "s3cret");
    support::AppHarness app;
    ThrowingAnalytics analytics;
    rt::Platform p = app.fakes.services();
    // Only the analytics client is exchanged; the other services stay the harness's fakes. The
    // changed set has to be installed before the boot, which is when the tracker is created.
    p.analytics = &analytics;
    app.fakes.install(p);
    app.boot();
    EXPECT_TRUE(Main::ms->currentScreen()) << "the first screen is up";
}

}  // namespace
