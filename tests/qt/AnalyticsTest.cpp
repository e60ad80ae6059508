// Analytics hits against the tests' local HTTP server: what arrives for a screen view and
// a share, the kept anonymous client id, no tracker without a complete and safe account,
// and a hanging or failing server that changes nothing in the app.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "QtTestApp.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "platform/qt/net/QtAnalytics.hpp"
#include "support/AppHarness.hpp"
#include "support/TestEnvironment.hpp"
#include "support/LocalHttpServer.hpp"

namespace {

using support::LocalHttpServer;

// Fixture with a server and a temporary folder that outlive the trackers made inside each test, as
// those are locals of the test body.
struct Analytics : ::testing::Test {
    LocalHttpServer server;
    QTemporaryDir dir;
    // Every tracker in a test gets this same path, which is how a second one can find the client
    // id the first one kept.
    QString idFile() const { return dir.filePath(QStringLiteral("analytics-client-id")); }
    // The "&" in the secret is deliberate: unescaped in the query it would end the value at
    // "s3cr".
    rt::AnalyticsAccount account() const { return {"G-TEST1", "s3cr&t", server.base()}; }
    // Returns the whole payload, with the client id at the top and the hit itself inside its
    // "events" array. A body that is not JSON gives an empty object.
    static QJsonObject event(const LocalHttpServer::Request& r) {
        return QJsonDocument::fromJson(QByteArray::fromStdString(r.body)).object();
    }
};

TEST_F(Analytics, ScreenViewsAndSharesArriveAsEventsOfTheAccount) {
    server.answer("/mp/collect", LocalHttpServer::Reply::withStatus(204));
    QtAnalytics analytics(idFile());
    analytics.createTracker(account());
    ASSERT_TRUE(analytics.tracking());
    analytics.screenView("Quentaro Taximeter_Screen");
    analytics.event("shareEvents", "share", "TaximeterText_Share");
    // Both conditions are needed: the server has a request before the client has seen its reply,
    // so a count of two alone could leave a hit still in flight.
    ASSERT_TRUE(spinUntil([&] { return server.requests().size() == 2 && analytics.waiting() == 0; }));

    for (const auto& r : server.requests()) {
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.path, "/mp/collect");
        EXPECT_EQ(r.queryValue("measurement_id"), "G-TEST1");
        EXPECT_EQ(r.queryValue("api_secret"), "s3cr&t");
        EXPECT_EQ(r.header("Content-Type"), "application/json");
    }
    // The checks by index rely on the hits arriving in the order they were made, the view before
    // the share.
    const QJsonObject view = event(server.requests()[0]);
    const QString client = view[QStringLiteral("client_id")].toString();
    EXPECT_EQ(client.size(), 32);
    const QJsonObject viewEvent = view[QStringLiteral("events")].toArray()[0].toObject();
    EXPECT_EQ(viewEvent[QStringLiteral("name")].toString(), QStringLiteral("screen_view"));
    EXPECT_EQ(viewEvent[QStringLiteral("params")].toObject()[QStringLiteral("screen_name")].toString(),
              QStringLiteral("Quentaro Taximeter_Screen"));
    // The second argument of `event` becomes the event's name, while the first and third travel as
    // the parameters "event_category" and "event_label".
    const QJsonObject share = event(server.requests()[1])[QStringLiteral("events")].toArray()[0].toObject();
    EXPECT_EQ(share[QStringLiteral("name")].toString(), QStringLiteral("share"));
    EXPECT_EQ(share[QStringLiteral("params")].toObject()[QStringLiteral("event_category")].toString(),
              QStringLiteral("shareEvents"));
    EXPECT_EQ(share[QStringLiteral("params")].toObject()[QStringLiteral("event_label")].toString(),
              QStringLiteral("TaximeterText_Share"));

    // The next run is the same installation.
    QtAnalytics next(idFile());
    // A second tracker on the same id file plays the part of the next run; it must send the id the
    // first one sent, not make a new one.
    next.createTracker(account());
    next.screenView("Quentaro Setting_Screen");
    ASSERT_TRUE(spinUntil([&] { return server.requests().size() == 3; }));
    EXPECT_EQ(event(server.requests()[2])[QStringLiteral("client_id")].toString(), client);
}

TEST_F(Analytics, NoTrackerWithoutACompleteAccountOverASafeConnection) {
    // Each row spoils one thing in an otherwise usable account. The first two point at the test's
    // server, so a hit sent in spite of the missing part would show up there as a connection.
    const struct {
        const char* name;
        rt::AnalyticsAccount account;
    } cases[] = {
        {"no secret", {"G-TEST1", "", server.base()}},
        {"no tracking id", {"", "s3cret", server.base()}},
        {"plain http to another machine", {"G-TEST1", "s3cret", "http://analytics.example"}},
        {"not an address", {"G-TEST1", "s3cret", "analytics"}},
    };
    for (const auto& c : cases) {
        QtAnalytics analytics(idFile());
        analytics.createTracker(c.account);
        EXPECT_FALSE(analytics.tracking()) << c.name;
        analytics.screenView("Quentaro Taximeter_Screen");
        // A hit without a tracker is dropped at once, not held back for a later account. This is
        // also the only check on the rows whose address is not the local server.
        EXPECT_EQ(analytics.waiting(), 0u) << c.name;
    }
    // The counterpart to the refused plain http address: another machine is accepted over https.
    // No hit is made here, so nothing leaves the test.
    QtAnalytics https(idFile());
    https.createTracker({"G-TEST1", "s3cret", "https://analytics.example"});
    EXPECT_TRUE(https.tracking());
    QtAnalytics none(idFile());
    none.screenView("before any tracker");
    // Gives anything already posted its turn to run, so that the count of zero below means nothing
    // was sent and not just nothing yet.
    spinPosted();
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(Analytics, AHangingTricklingOrFailingServerHoldsBackAFewHitsAndDropsTheRest) {
    // At a byte every 50 ms, 4096 bytes take about 205 seconds. The 20-second wait below can
    // therefore only succeed if a hit is cut off while data still trickles in.
    LocalHttpServer::Reply trickle = LocalHttpServer::Reply::sized(4096);  // a byte every 50 ms
    trickle.behaviour = LocalHttpServer::Behaviour::Slow;
    for (const LocalHttpServer::Reply& reply :
         {LocalHttpServer::Reply::misbehaving(LocalHttpServer::Behaviour::Hang),
          LocalHttpServer::Reply::misbehaving(LocalHttpServer::Behaviour::Close), trickle}) {
        // A new server for each kind of reply, so its connection count starts at zero; it is
        // declared before the tracker so that it is destroyed after it.
        LocalHttpServer bad;
        bad.answer("/mp/collect", reply);
        QtAnalytics analytics(idFile(), 300);
        analytics.createTracker({"G-TEST1", "s3cret", bad.base()});
        // The event loop does not run between these calls, so no hit can finish and make room;
        // what waits afterwards shows the cap itself.
        for (int i = 0; i < 50; ++i) analytics.screenView("Quentaro Taximeter_Screen");
        EXPECT_LE(analytics.waiting(), std::size_t(QtAnalytics::kMaxInFlight + QtAnalytics::kMaxQueued));
        ASSERT_TRUE(spinUntil([&] { return analytics.waiting() == 0; }, 20000)) << "every hit ends";
        // The rest were dropped (the network layer may try a closed connection once more).
        EXPECT_LE(bad.connections(), 2 * (QtAnalytics::kMaxInFlight + QtAnalytics::kMaxQueued));
        // Without this, a tracker that sent nothing at all would pass the upper bound above.
        EXPECT_GT(bad.connections(), 0);
    }
}

TEST_F(Analytics, TheAppRunsOnWhileTheServerHangs) {
    LocalHttpServer hanging;
    hanging.answer("/mp/collect", LocalHttpServer::Reply::misbehaving(LocalHttpServer::Behaviour::Hang));
    // The account comes from the environment here, so the three values have to be in place before
    // the boot, whose first screen already sends a view.
    support::EnvOverride id("GOOGLE_ANALYTICS_TRACKING_ID", "G-TEST1");
    support::EnvOverride secret("GOOGLE_ANALYTICS_API_SECRET", "s3cret");
    support::EnvOverride base("ANALYTICS_BASE", hanging.base().c_str());
    support::AppHarness app;
    QtAnalytics analytics(idFile());
    rt::Platform p = app.fakes.services();
    p.analytics = &analytics;
    // Only analytics is the real one; it has to be installed before the boot for the first
    // screen's view to go through it.
    app.fakes.install(p);
    rt::Value r;
    r.set("startcounter", rt::Value(1));
    app.store(r);
    app.boot();
    // From here on a hit is known to be stuck at the server, so the screen changes below really
    // run beside an unanswered request.
    ASSERT_TRUE(spinUntil([&] { return !hanging.requests().empty(); })) << "the first screen's view went out";
    for (int i = 0; i < 5; ++i) {
        Main::ms->switchTo(ScreenKey::Taximeter_Screen);
        // Moves the application's test clock, 5 * 1200 ms = 6 seconds in all, without waiting that
        // long.
        app.time.advance(1200);
    }
    EXPECT_TRUE(Main::ms->currentScreen());
    EXPECT_EQ(app.fakes.stores.writes, 1) << "the start went through";
}

}  // namespace
