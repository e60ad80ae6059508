// The fleet database against a real PostgreSQL 15 of the test's own, with the project's
// schema: rows arrive once and as sent, whatever happens to the connection, from one meter
// or fifty at once; what goes wrong is told apart; and the app's outbox waits for a server
// that is down or hangs, across a restart, and then delivers each trip exactly once.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include "MyGraphics/MyTaxi_buttonbar_unten.hpp"
#include "MyGraphics/MyTextButton.hpp"
#include "QtTestApp.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Overlays/Status_Screen.hpp"
#include "Screens/Taximeter_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/FleetRow.hpp"
#include "eigeneKlasse/Payment.hpp"
#include "platform/qt/fleet/FleetTarget.hpp"
#include "platform/qt/fleet/QtFleetDatabase.hpp"
#include "support/PgServer.hpp"
#include "support/SampleRoute.hpp"
#include "support/TripHarness.hpp"

namespace {

using rt::FleetOutcome;

const std::string kMeter = "7d3f0c52-9a0e-4c41-b0b5-6f1e2d3c4b5a";
// Short limits, so that a server that hangs fails within the test's patience.
const FleetLimits kQuick{2000, 2000};

std::string tripId(int meter, int trip) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "00000000-0000-4000-8000-%04d%08d", meter, trip);
    return buf;
}

// A SQL literal of the test's own, for psql: quotes doubled (standard strings).
std::string literal(const std::optional<std::string>& v) {
    if (!v) return "NULL";
    std::string out = "'";
    for (char c : *v) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// Sends `row` and waits for its outcome.
std::optional<FleetOutcome> deliver(rt::FleetDatabase& db, const rt::FleetRow& row, int maxMs = 15000) {
    std::optional<FleetOutcome> got;
    db.send(row, [&](FleetOutcome o) { got = o; });
    spinUntil([&] { return got.has_value(); }, maxMs);
    return got;
}

TEST(FleetTargetShown, TheConnectionStringIsShownWithoutItsPassword) {
    struct Case {
        const char* conninfo;
        const char* shown;
    };
    const Case cases[] = {
        {"postgresql://meter:s3cret@db.example.com:5433/fleet?sslmode=verify-full", "meter@db.example.com:5433/fleet"},
        {"host=db.example.com user=meter password=s3cret dbname=fleet", "meter@db.example.com/fleet"},
        {"postgresql:///fleet?password=s3cret", "/fleet"},
        {"postgresql://meter:s3%zzcret@db/fleet", "an unreadable connection string"},
        {"", "libpq's defaults"},
    };
    for (const Case& c : cases) {
        const FleetTarget t(c.conninfo);
        EXPECT_EQ(t.shown(), c.shown) << c.conninfo;
        EXPECT_EQ(t.shown().find("s3"), std::string::npos) << c.conninfo;
    }
}

struct FleetDatabase : ::testing::Test {
    support::PgServer pg;
    void SetUp() override { ASSERT_TRUE(pg.applySchema(QUENTARO_FLEET_SCHEMA)); }
    std::string rows(const char* table = "trips") { return pg.psql(std::string("SELECT count(*) FROM ") + table); }
};

TEST_F(FleetDatabase, ARowArrivesOnceWithEveryFieldEqualAndItsTextsAsText) {
    auto route = support::sampleRoute(3);
    route->tripid(tripId(1, 1));
    route->drivername("O'Brien \\ \"Mack\" '; DROP TABLE trips; --");
    route->zieladresse("Quai d'Orsay 1\n\\N; DELETE FROM trips;");
    route->distancerule("speed");
    const rt::FleetRow row = FleetRow::trip(*route, kMeter);
    QtFleetDatabase db(pg.meterUri());
    ASSERT_EQ(deliver(db, row), FleetOutcome::Delivered);
    ASSERT_EQ(deliver(db, row), FleetOutcome::Delivered) << "a repeat is taken as delivered";
    EXPECT_EQ(rows(), "1");

    for (const auto& [column, value] : row.columns)
        EXPECT_EQ(pg.psql("SELECT count(*) FROM trips WHERE " + column + " IS NOT DISTINCT FROM " + literal(value)),
                  "1")
            << column << " = " << value.value_or("NULL");
    // And as the office reads them.
    EXPECT_EQ(pg.psql("SELECT driver FROM trips"), *route->drivername());
    EXPECT_EQ(pg.psql("SELECT fare FROM trips"), "30.46");
    EXPECT_EQ(pg.psql("SELECT (extract(epoch FROM end_time) * 1000)::bigint FROM trips"),
              std::to_string(route->zieldate()->ms));
    EXPECT_EQ(pg.psql("SELECT trips, fare FROM trip_totals_per_driver_day"), "1|30.46");

    // The deletion goes into its own table; the totals leave the trip out.
    rt::FleetRow deletion;
    deletion.table = rt::FleetRow::Table::Deletions;
    deletion.columns = {{"trip_id", tripId(1, 1)}, {"meter_id", kMeter}, {"deleted_at", "2016-03-05T09:00:00+01:00"}};
    ASSERT_EQ(deliver(db, deletion), FleetOutcome::Delivered);
    ASSERT_EQ(deliver(db, deletion), FleetOutcome::Delivered);
    EXPECT_EQ(rows("trip_deletions"), "1");
    EXPECT_EQ(pg.psql("SELECT count(*) FROM trip_totals_per_driver_day"), "0");
}

TEST_F(FleetDatabase, TheMetersLoginMayInsertButReadNothing) {
    auto route = support::sampleRoute(0);
    route->tripid(tripId(1, 1));
    QtFleetDatabase db(pg.meterUri());
    ASSERT_EQ(deliver(db, FleetRow::trip(*route, kMeter)), FleetOutcome::Delivered);
    for (const char* read :
         {"SELECT count(*) FROM trips", "SELECT count(*) FROM trip_deletions", "SELECT count(*) FROM trip_payments",
          "SELECT count(*) FROM trip_latest_payment", "SELECT count(*) FROM trip_totals_per_driver_day",
          "DELETE FROM trips", "UPDATE trips SET fare = 0", "DELETE FROM trip_payments"})
        EXPECT_EQ(pg.psql(std::string("SET ROLE meter; ") + read).rfind("ERROR", 0), 0u) << read;
}

// Forwards a connection to the server, but the first time the server answers an insert
// that added a row, the answer is dropped and both sides are cut off.
class AnswerDropper {
public:
    explicit AnswerDropper(int serverPort) : serverPort_(serverPort) {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* client = server_.nextPendingConnection()) {
                auto* up = new QTcpSocket(client);
                up->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(serverPort_));
                QObject::connect(client, &QTcpSocket::readyRead, up, [client, up] { up->write(client->readAll()); });
                QObject::connect(up, &QTcpSocket::readyRead, client, [this, client, up] {
                    const QByteArray bytes = up->readAll();
                    if (!dropped && bytes.contains("INSERT 0 1")) {
                        dropped = true;
                        up->abort();
                        client->abort();
                        return;
                    }
                    client->write(bytes);
                });
                QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            }
        });
    }
    int port() const { return server_.serverPort(); }
    bool dropped = false;

private:
    int serverPort_;
    QTcpServer server_;
};

TEST_F(FleetDatabase, AConnectionLostAfterTheInsertAndBeforeItsAnswerMakesNoSecondRow) {
    AnswerDropper proxy(pg.port());
    std::string uri = pg.meterUri();
    uri.replace(uri.find(std::to_string(pg.port())), std::to_string(pg.port()).size(), std::to_string(proxy.port()));
    auto route = support::sampleRoute(0);
    route->tripid(tripId(1, 1));
    QtFleetDatabase db(uri, kQuick);
    EXPECT_EQ(deliver(db, FleetRow::trip(*route, kMeter)), FleetOutcome::Unreachable);
    ASSERT_TRUE(proxy.dropped);
    EXPECT_EQ(rows(), "1") << "the server had committed it";
    EXPECT_EQ(deliver(db, FleetRow::trip(*route, kMeter)), FleetOutcome::Delivered);
    EXPECT_EQ(rows(), "1");
}

TEST_F(FleetDatabase, FiftyMetersSendingTwoHundredTripsEachAtOnceMakeExactlyTenThousandRows) {
    constexpr int kMeters = 50, kTrips = 200;
    struct Meter {
        std::unique_ptr<QtFleetDatabase> db;
        std::string id;
        int sent = 0, failures = 0;
    };
    std::vector<Meter> meters(kMeters);
    auto route = support::sampleRoute(0);
    std::function<void(int)> next = [&](int m) {
        Meter& me = meters[static_cast<std::size_t>(m)];
        if (me.sent == kTrips) return;
        route->tripid(tripId(m, me.sent));
        me.db->send(FleetRow::trip(*route, me.id), [&, m](FleetOutcome o) {
            Meter& self = meters[static_cast<std::size_t>(m)];
            if (o == FleetOutcome::Delivered)
                ++self.sent;
            else
                ++self.failures;  // the outbox would send the same trip again
            next(m);
        });
    };
    for (int m = 0; m < kMeters; ++m) {
        meters[static_cast<std::size_t>(m)].db = std::make_unique<QtFleetDatabase>(pg.meterUri());
        meters[static_cast<std::size_t>(m)].id = tripId(m, 99999999);
    }
    for (int m = 0; m < kMeters; ++m) next(m);
    const auto allSent = [&] {
        return std::all_of(meters.begin(), meters.end(), [](const Meter& me) { return me.sent == kTrips; });
    };
    ASSERT_TRUE(spinUntil(allSent, 120000));
    EXPECT_EQ(rows(), "10000");
    EXPECT_EQ(pg.psql("SELECT count(DISTINCT meter_id) FROM trips"), "50");
}

// A listener that takes connections and never says a word.
struct SilentServer {
    QTcpServer server;
    std::vector<QTcpSocket*> held;
    SilentServer() {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) held.push_back(s);
        });
    }
};

TEST_F(FleetDatabase, WhatIsWrongIsToldApartAndTheSameRowGoesThroughOnceItIsMended) {
    auto route = support::sampleRoute(0);
    route->tripid(tripId(1, 1));
    const rt::FleetRow row = FleetRow::trip(*route, kMeter);
    SilentServer silent;
    std::string hanging = pg.meterUri();
    hanging.replace(hanging.find(std::to_string(pg.port())), std::to_string(pg.port()).size(),
                    std::to_string(silent.server.serverPort()));
    std::string otherDatabase = pg.meterUri();
    otherDatabase.replace(otherDatabase.find("/fleet?"), 7, "/nofleet?");
    struct Case {
        const char* name;
        std::string uri;
        std::function<void()> breakIt, mendIt;
        FleetOutcome outcome;
    };
    const Case cases[] = {
        {"wrong password", pg.meterUri("not-the-password"), [] {}, [] {}, FleetOutcome::LoginRefused},
        {"no password", pg.meterUri(""), [] {}, [] {}, FleetOutcome::LoginRefused},
        {"no such database", otherDatabase, [] {}, [] {}, FleetOutcome::NoTable},
        {"a missing table", pg.meterUri(), [&] { pg.psql("ALTER TABLE trip_deletions RENAME TO gone"); },
         [&] { pg.psql("ALTER TABLE gone RENAME TO trip_deletions"); }, FleetOutcome::NoTable},
        {"no insert privilege", pg.meterUri(), [&] { pg.psql("REVOKE INSERT ON trips FROM quentaro_meter"); },
         [&] { pg.psql("GRANT INSERT ON trips TO quentaro_meter"); }, FleetOutcome::Refused},
        {"a server that hangs", hanging, [] {}, [] {}, FleetOutcome::Unreachable},
        {"a server that is down", pg.meterUri(), [&] { pg.stop(); }, [&] { pg.start(); }, FleetOutcome::Unreachable},
    };
    for (const Case& c : cases) {
        c.breakIt();
        {
            QtFleetDatabase db(c.uri, kQuick);
            EXPECT_EQ(deliver(db, row), c.outcome) << c.name;
        }
        c.mendIt();
        EXPECT_EQ(rows(), "0") << c.name;
    }
    QtFleetDatabase db(pg.meterUri(), kQuick);
    EXPECT_EQ(deliver(db, row), FleetOutcome::Delivered);
    EXPECT_EQ(rows(), "1");
}

// ---- the app's outbox against the server ----

struct FleetTrip : ::testing::Test {
    support::PgServer pg;
    QTemporaryDir dir;
    support::TripHarness h;
    std::unique_ptr<QtFleetDatabase> db;

    void SetUp() override {
        ASSERT_TRUE(pg.applySchema(QUENTARO_FLEET_SCHEMA));
        h.app.useFileStore(dir.path().toStdString());
    }
    void startApp(const std::string& uri) {
        db = std::make_unique<QtFleetDatabase>(uri, kQuick);
        h.app.useFleet(db.get());
        h.start();
        h.fix(0, 0);
        h.advance(500);
    }
    void restartApp(const std::string& uri) {
        h.app.shutDown();
        db = std::make_unique<QtFleetDatabase>(uri, kQuick);
        h.app.useFleet(db.get());
        h.restart();
        h.fix(0, 0);
        h.advance(500);
    }
    void recordTrip() { ASSERT_TRUE(h.recordTrip()); }
    std::size_t queued(const char* list = "fleetTrips") {
        const rt::Value rec = h.app.stored();
        const rt::Value* l = rec.find(list);
        return l ? l->asArray().size() : 0;
    }
    // The driver chooses how the newest stored trip was paid, a second later on the meter.
    void pay(const char* payment) {
        h.advance(1000);
        Payment::choose(AppVars::routeArray.front(), payment);
    }
    std::string trips() { return pg.psql("SELECT count(*) FROM trips"); }
    // Lets `seconds` of the meter's clock pass, the network running.
    void idle(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            h.advance(1000);
            spinUntil([] { return false; }, 20);
        }
    }
    // Lets the meter's clock and the network run until `done`, within a bound.
    bool runUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) {
            h.advance(1000);
            spinUntil(done, 50);
        }
        return done();
    }
};

TEST_F(FleetTrip, ATripRecordedWhileTheServerIsDownWaitsAcrossARestartAndArrivesExactlyOnce) {
    ASSERT_TRUE(pg.stop());
    startApp(pg.meterUri());
    recordTrip();
    ASSERT_EQ(AppVars::routeArray.size(), 1u);
    const std::string trip = *AppVars::routeArray.front()->tripid();
    ASSERT_TRUE(runUntil([&] { return h.title() == Lang::fleet_unreachable; }));
    EXPECT_EQ(queued(), 1u);

    restartApp(pg.meterUri());
    EXPECT_EQ(AppVars::fleetTrips.size(), 1u);
    ASSERT_TRUE(pg.start());
    ASSERT_TRUE(runUntil([&] { return queued() == 0; }));
    EXPECT_EQ(h.title(), Lang::fleet_all_sent);
    EXPECT_EQ(pg.psql("SELECT trip_id FROM trips"), trip);

    // Nothing goes twice: a restart finds the outbox empty.
    restartApp(pg.meterUri());
    idle(20);
    EXPECT_EQ(pg.psql("SELECT count(*) FROM trips"), "1");
}

TEST_F(FleetTrip, WhileTheServerHangsTheMeterGoesOnRecordingAndLosesNothing) {
    SilentServer silent;
    std::string hanging = pg.meterUri();
    hanging.replace(hanging.find(std::to_string(pg.port())), std::to_string(pg.port()).size(),
                    std::to_string(silent.server.serverPort()));
    startApp(hanging);
    recordTrip();
    ASSERT_TRUE(runUntil([&] { return h.title() == Lang::fleet_unreachable; }));
    recordTrip();
    EXPECT_EQ(AppVars::routeArray.size(), 2u);
    EXPECT_EQ(queued(), 2u);

    restartApp(pg.meterUri());
    ASSERT_TRUE(runUntil([&] { return queued() == 0; }));
    EXPECT_EQ(pg.psql("SELECT count(*) FROM trips"), "2");
}

// The trip's row went out without a payment; the choices made afterwards arrive as rows of
// their own, and the views read the latest.
TEST_F(FleetTrip, APaymentChosenAfterTheTripWasSentCountsInTheTotalsTheLatestChoiceWinning) {
    startApp(pg.meterUri());
    recordTrip();
    ASSERT_TRUE(runUntil([&] { return queued() == 0; }));
    ASSERT_EQ(pg.psql("SELECT payment IS NULL FROM trips"), "t");
    const std::string trip = *AppVars::routeArray.front()->tripid();

    struct Step {
        const char* payment;
        const char* cashCard;  // the day's totals: cash | card, each the trip's fare or 0
    };
    const Step steps[] = {{Payment::kCard, "0|true"}, {Payment::kCash, "true|0"}, {Payment::kCard, "0|true"}};
    int chosen = 0;
    for (const Step& s : steps) {
        pay(s.payment);
        ++chosen;
        ASSERT_TRUE(runUntil([&] { return queued("fleetPayments") == 0; })) << s.payment;
        EXPECT_EQ(pg.psql("SELECT count(*) FROM trip_payments"), std::to_string(chosen));
        EXPECT_EQ(pg.psql("SELECT trip_id || ' ' || payment FROM trip_latest_payment"), trip + " " + s.payment);
        EXPECT_EQ(pg.psql("SELECT CASE WHEN cash = 0 THEN '0' ELSE (cash = fare)::text END || '|' || "
                          "CASE WHEN card = 0 THEN '0' ELSE (card = fare)::text END FROM trip_totals_per_driver_day"),
                  s.cashCard)
            << s.payment;
    }
    EXPECT_EQ(trips(), "1");
}

// A database set up before payments were sent: its trips table has no cash or card, and the
// totals view is the earlier one.
const char* const kEarlierSchema =
    "DROP TABLE trip_payments CASCADE;"
    "CREATE VIEW trip_totals_per_driver_day AS SELECT t.driver, t.local_day, t.currency, t.distance_unit,"
    " count(*) AS trips, sum(t.distance) AS distance, sum(t.duration_s) AS duration_s, sum(t.fare) AS fare"
    " FROM trips t WHERE NOT EXISTS (SELECT 1 FROM trip_deletions d WHERE d.trip_id = t.trip_id)"
    " GROUP BY t.driver, t.local_day, t.currency, t.distance_unit;"
    "REVOKE ALL ON trip_totals_per_driver_day FROM PUBLIC;";

TEST_F(FleetTrip, ADatabaseWithoutThePaymentsTableTakesTheTripsWhileThePaymentWaitsAcrossARestartForTheUpgrade) {
    ASSERT_EQ(pg.psql(kEarlierSchema).rfind("ERROR", 0), std::string::npos);
    startApp(pg.meterUri());
    recordTrip();
    ASSERT_TRUE(runUntil([&] { return queued() == 0; }));
    const std::string paid = *AppVars::routeArray.front()->tripid();
    pay(Payment::kCard);
    ASSERT_TRUE(runUntil([&] { return h.title() == Lang::fleet_no_table; }));

    // Said once, however often the payment is tried; and a trip recorded meanwhile does not
    // wait for it.
    Main::ms->status_Screen->set_Status("Taximeter");
    idle(200);
    EXPECT_EQ(h.title(), "Taximeter");
    recordTrip();
    for (int i = 0; i < 5 && queued() != 0; ++i) idle(1);
    EXPECT_EQ(queued(), 0u);
    EXPECT_EQ(trips(), "2");
    EXPECT_EQ(queued("fleetPayments"), 1u);

    // The payment waits in the state file across a restart, and goes once the company has
    // run the script again.
    restartApp(pg.meterUri());
    ASSERT_EQ(AppVars::fleetPayments.size(), 1u);
    ASSERT_TRUE(runUntil([&] { return h.title() == Lang::fleet_no_table; }));
    ASSERT_TRUE(pg.runFile(QUENTARO_FLEET_SCHEMA));
    ASSERT_TRUE(runUntil([&] { return queued("fleetPayments") == 0; }));
    EXPECT_EQ(h.title(), Lang::fleet_all_sent);
    EXPECT_EQ(pg.psql("SELECT payment FROM trip_latest_payment WHERE trip_id = '" + paid + "'"), Payment::kCard);
    EXPECT_EQ(pg.psql("SELECT trips || '|' || (card = (SELECT fare FROM trips WHERE trip_id = '" + paid +
                      "'))::text || '|' || cash FROM trip_totals_per_driver_day"),
              "2|true|0");
}

}  // namespace
