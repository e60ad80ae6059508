// The fleet's outbox from the driver's side: what a recorded trip and a deleted route leave
// in the store, the order they go out in, the waits after failures and what the status bar
// says; and the rows they make.
#include <gtest/gtest.h>

#include "MyGraphics/MyTaxi_buttonbar_unten.hpp"
#include "MyGraphics/MyTextButton.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Overlays/Status_Screen.hpp"
#include "Screens/SavedRoutes_Screen.hpp"
#include "Screens/Taximeter_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "VO/FleetDeletionVO.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/FareLines.hpp"
#include "eigeneKlasse/FleetRow.hpp"
#include "eigeneKlasse/FleetSender.hpp"
#include "eigeneKlasse/Payment.hpp"
#include "myFields/MyTextfield.hpp"
#include "myListinlays/MyList.hpp"
#include "runtime/Date.hpp"
#include "support/SampleRoute.hpp"
#include "support/TripHarness.hpp"

namespace {

using rt::FleetOutcome;

// Plays a meter's trips, deletions and payment choices against a fake fleet and compares the
// stored record with the rows handed to the fleet. Each event becomes an entry in its own stored
// list; a row goes out, and the answer given by the test either takes the entry out or starts a
// wait that grows with every failure. Trips go first, then what refers to them. The harness's
// clock moves only when a test advances it, so the waits are exact. The last tests skip the queue
// and build rows straight from a route.
const rt::Value* list(const rt::Value& rec, const char* key) { return rec.find(key); }
// A missing key counts as 0, the same as an empty list. Where the key itself has to be gone, the
// tests ask find() for null instead.
std::size_t count(const rt::Value& rec, const char* key) {
    const rt::Value* l = rec.find(key);
    return l ? l->asArray().size() : 0;
}

struct FleetOutbox : ::testing::Test {
    support::TripHarness h;

    void SetUp() override {
        // Has to come before the start: a meter started without a fleet queues nothing, as
        // FleetOff shows.
        h.app.useFleet();
        start();
    }
    void start() {
        h.start();
        h.fix(0, 0);
        h.advance(500);
    }
    // Ends the run and begins another on the same store, with its own first fix. What the fleet
    // list held in memory has to come back from the record.
    void restart() {
        h.restart();
        h.fix(0, 0);
        h.advance(500);
    }
    support::FakeFleet& fleet() { return h.app.fakes.fleet; }
    // A trip of a minute, recorded with its destination's address.
    std::shared_ptr<RouteVO> recordTrip() {
        EXPECT_TRUE(h.recordTrip(60));
        // The newest route stands in front. Null tells the caller that the trip left no route.
        return AppVars::routeArray.empty() ? nullptr : AppVars::routeArray.front();
    }
};

TEST(FleetOff, WithoutAFleetDatabaseNothingIsQueuedStoredOrSent) {
    support::TripHarness h;
    h.start();
    h.fix(0, 0);
    h.advance(500);
    ASSERT_TRUE(h.recordTrip());
    // A payment is chosen as well, so that both a trip and a payment have had their chance to
    // leave an entry.
    Payment::choose(AppVars::routeArray.front(), Payment::kCard);
    const rt::Value rec = h.app.stored();
    for (const char* key : {"fleetMeterId", "fleetTrips", "fleetDeletions", "fleetPayments"})
        EXPECT_EQ(rec.find(key), nullptr) << key;
    EXPECT_TRUE(h.app.fakes.fleet.sent.empty());
}

TEST_F(FleetOutbox, ARecordedTripIsQueuedInTheSaveThatStoresItAndLeavesOnlyWhenDelivered) {
    auto route = recordTrip();
    ASSERT_TRUE(route);
    ASSERT_TRUE(route->tripid());
    rt::Value rec = h.app.stored();
    // The entry is in the store while the send is still unanswered, so a meter that stops now
    // loses nothing.
    ASSERT_EQ(count(rec, "fleetTrips"), 1u);
    EXPECT_EQ(list(rec, "fleetTrips")->asArray()[0].find("tripid")->asString(), *route->tripid());
    const std::string meter = rec.find("fleetMeterId")->asString();
    EXPECT_EQ(meter.size(), 36u);

    ASSERT_EQ(fleet().open(), 1u);
    EXPECT_EQ(fleet().sent[0]->row.table, rt::FleetRow::Table::Trips);
    EXPECT_EQ(fleet().sent[0]->value("trip_id"), route->tripid());
    EXPECT_EQ(fleet().sent[0]->value("meter_id"), meter);
    EXPECT_EQ(fleet().sent[0]->value("end_address"), "Alexanderplatz 5\n 10178 Berlin");
    EXPECT_EQ(fleet().sent[0]->value("start_address"), route->startadresse());

    ASSERT_TRUE(fleet().answer(FleetOutcome::Delivered));
    rec = h.app.stored();
    // An emptied list leaves the record with its key, not as an empty array.
    EXPECT_EQ(rec.find("fleetTrips"), nullptr);
    EXPECT_EQ(rec.find("fleetMeterId")->asString(), meter);  // the meter keeps its id
    EXPECT_EQ(count(rec, "routeArray"), 1u);
    EXPECT_EQ(fleet().open(), 0u);
}

TEST_F(FleetOutbox, FailuresWaitLongerEachTimeUpToFiveMinutesAndTheStatusBarSaysEachChangeOnce) {
    auto first = recordTrip();
    const std::string title = Main::ms->status_Screen->title()->text();
    ASSERT_TRUE(fleet().answer(FleetOutcome::Unreachable));
    EXPECT_EQ(h.title(), Lang::fleet_unreachable);

    // The waits: 2 s, 4 s, 8 s … and then five minutes each.
    double wait = FleetSender::kFirstRetryMs;
    // Ten rounds reach the cap and stay on it: 2, 4, 8, 16, 32, 64, 128 and 256 s, then 300 s
    // twice, because doubling 256 would pass five minutes.
    for (int i = 0; i < 10; ++i) {
        // Looks 100 ms before the retry is due and again 100 ms after. The next wait counts from
        // the answer, so the overshoot does not add up over the rounds.
        h.advance(static_cast<std::int64_t>(wait) - 100);
        EXPECT_EQ(fleet().open(), 0u) << "try " << i;
        h.advance(200);
        ASSERT_EQ(fleet().open(), 1u) << "try " << i;
        // Another text is put in the bar so that a repeated message would show; the same failure
        // again must leave it alone.
        Main::ms->status_Screen->set_Status("Taximeter");
        ASSERT_TRUE(fleet().answer(FleetOutcome::Unreachable));
        EXPECT_EQ(h.title(), "Taximeter") << "said once";
        wait = std::min(wait * 2, FleetSender::kLongestRetryMs);
    }
    EXPECT_EQ(FleetSender::get().retryDelayMs(), FleetSender::kLongestRetryMs);

    // A second trip waits behind the first; a different failure is said anew.
    auto second = recordTrip();
    EXPECT_EQ(fleet().open(), 0u) << "no send before the wait is over";
    h.advance(static_cast<std::int64_t>(FleetSender::kLongestRetryMs));
    ASSERT_EQ(fleet().open(), 1u);
    // The older trip keeps its place at the head although a newer one has joined.
    EXPECT_EQ(fleet().sent.back()->value("trip_id"), first->tripid());
    ASSERT_TRUE(fleet().answer(FleetOutcome::LoginRefused));
    EXPECT_EQ(h.title(), Lang::fleet_login_refused);
    EXPECT_EQ(count(h.app.stored(), "fleetTrips"), 2u) << "nothing is lost";

    // The refused login counts as one more failure, so the wait stays at its longest.
    h.advance(static_cast<std::int64_t>(FleetSender::kLongestRetryMs));
    ASSERT_TRUE(fleet().answer(FleetOutcome::Delivered));
    EXPECT_EQ(h.title(), Lang::fleet_login_refused) << "not empty yet";
    ASSERT_EQ(fleet().open(), 1u) << "the next goes at once";
    EXPECT_EQ(fleet().sent.back()->value("trip_id"), second->tripid());
    ASSERT_TRUE(fleet().answer(FleetOutcome::Delivered));
    EXPECT_EQ(h.title(), Lang::fleet_all_sent);
    EXPECT_EQ(h.app.stored().find("fleetTrips"), nullptr);
    // A delivery sets the wait back to the first step, so a later failure starts again at 2 s and
    // not at five minutes.
    EXPECT_EQ(FleetSender::get().retryDelayMs(), FleetSender::kFirstRetryMs);
}

TEST_F(FleetOutbox, WhatWaitsGoesOutAfterARestartTheDeletionAfterItsTrip) {
    auto route = recordTrip();
    ASSERT_TRUE(fleet().answer(FleetOutcome::Unreachable));
    // The driver deletes the stored route while its trip still waits.
    Main::ms->switchTo(ScreenKey::SavedRoutes_Screen);
    h.advance(1000);
    auto saved = std::dynamic_pointer_cast<SavedRoutes_Screen>(h.screen());
    ASSERT_TRUE(saved);
    // Stands for a press on the delete button of the only route; the route goes only after the
    // dialog's yes.
    saved->list()->dispatchEvent(EventName::delete_Click, "0");
    h.advance(1000);
    ASSERT_TRUE(h.pressDialog(Lang::yes));
    h.advance(1000);
    EXPECT_TRUE(AppVars::routeArray.empty());
    const rt::Value rec = h.app.stored();
    // Deleting the route adds an entry and leaves the waiting trip alone. The trip's row can still
    // be made after the route has left routeArray, so the entry must carry all the row needs.
    EXPECT_EQ(count(rec, "fleetTrips"), 1u);
    ASSERT_EQ(count(rec, "fleetDeletions"), 1u);
    const std::string meter = rec.find("fleetMeterId")->asString();

    // Forgets the first run's sends, so that index 0 and 1 below are the new run's.
    fleet().sent.clear();
    restart();
    EXPECT_EQ(AppVars::fleetMeterId, meter);
    // The wait of the earlier run is not carried over: the trip goes out within the first half
    // second.
    ASSERT_EQ(fleet().open(), 1u);
    EXPECT_EQ(fleet().sent[0]->value("trip_id"), route->tripid());
    EXPECT_EQ(fleet().sent[0]->value("end_address"), route->zieladresse());
    ASSERT_TRUE(fleet().answer(FleetOutcome::Delivered));
    // The deletion leaves only after its trip was delivered, so the server never hears of a
    // deletion for a trip it does not have.
    ASSERT_EQ(fleet().open(), 1u);
    EXPECT_EQ(fleet().sent[1]->row.table, rt::FleetRow::Table::Deletions);
    EXPECT_EQ(fleet().sent[1]->value("trip_id"), route->tripid());
    EXPECT_TRUE(fleet().sent[1]->value("deleted_at"));
    ASSERT_TRUE(fleet().answer(FleetOutcome::Delivered));
    EXPECT_EQ(h.app.stored().find("fleetDeletions"), nullptr);
}

// Cash or card is mostly chosen after the trip's row went out: each choice is an entry of its
// own, sent after the trips; one the server refuses holds back no trip.
TEST_F(FleetOutbox, EachPaymentChosenIsQueuedAndSentAfterTheTripsAndAFailedOneHoldsBackOnlyThePayments) {
    auto route = recordTrip();
    ASSERT_TRUE(fleet().answer(FleetOutcome::Delivered));
    const std::string meter = *AppVars::fleetMeterId;

    // choose() hands back the route to go on with, so its result replaces the old pointer. The
    // same pointer coming back means nothing was changed or queued.
    route = Payment::choose(route, Payment::kCard);
    EXPECT_EQ(Payment::choose(route, Payment::kCard), route);  // the same choice again is none
    rt::Value rec = h.app.stored();
    ASSERT_EQ(count(rec, "fleetPayments"), 1u);
    // Refers into rec, so rec must not be read anew while entry is in use.
    const rt::Value& entry = list(rec, "fleetPayments")->asArray()[0];
    EXPECT_EQ(entry.find("tripid")->asString(), *route->tripid());
    EXPECT_EQ(entry.find("payment")->asString(), Payment::kCard);
    ASSERT_NE(entry.find("chosendate"), nullptr);
    ASSERT_EQ(fleet().open(), 1u);
    const auto& sent = *fleet().sent.back();
    EXPECT_EQ(sent.row.table, rt::FleetRow::Table::Payments);
    EXPECT_EQ(sent.value("trip_id"), route->tripid());
    EXPECT_EQ(sent.value("meter_id"), meter);
    EXPECT_EQ(sent.value("payment"), Payment::kCard);
    EXPECT_TRUE(sent.value("chosen_at"));

    // The database lacks the payments' table: the driver hears of it once, however often
    // the payment is tried, changes their mind, and records the next trip, which goes at once.
    ASSERT_TRUE(fleet().answer(FleetOutcome::NoTable));
    EXPECT_EQ(h.title(), Lang::fleet_no_table);
    Main::ms->status_Screen->set_Status("Taximeter");
    double wait = FleetSender::kFirstRetryMs;
    // Keeps in step with the sender's own doubling: the rounds take 2, 4, 8, 16 and 32 s, and the
    // last failure starts a wait of 64 s, which is also the value left in wait. That is longer
    // than the trip of 60 s recorded below, so no payment falls due during it.
    for (; wait <= 60000; wait *= 2) {  // until the payments wait longer than the next trip takes
        h.advance(static_cast<std::int64_t>(wait));
        ASSERT_EQ(fleet().open(), 1u);
        ASSERT_TRUE(fleet().answer(FleetOutcome::NoTable));
    }
    EXPECT_EQ(h.title(), "Taximeter");
    // A change of mind adds a second entry behind the first and does not shorten the wait.
    route = Payment::choose(route, Payment::kCash);
    EXPECT_EQ(fleet().open(), 0u) << "the payments wait";
    auto next = recordTrip();
    // Trips do not share the payments' wait; otherwise the missing table would hold this one back
    // too.
    ASSERT_EQ(fleet().open(), 1u);
    EXPECT_EQ(fleet().sent.back()->value("trip_id"), next->tripid());
    ASSERT_TRUE(fleet().answer(FleetOutcome::Delivered));
    // The trip's delivery does not set the payments going before their time.
    EXPECT_EQ(fleet().open(), 0u);

    // The table is there: both choices go, in the order made, and leave the outbox.
    h.advance(static_cast<std::int64_t>(wait));
    // The first choice is not overwritten by the second: both go, card before cash, so the server
    // ends with the latest.
    for (const char* payment : {Payment::kCard, Payment::kCash}) {
        ASSERT_EQ(fleet().open(), 1u) << payment;
        EXPECT_EQ(fleet().sent.back()->value("payment"), payment);
        ASSERT_TRUE(fleet().answer(FleetOutcome::Delivered));
    }
    EXPECT_EQ(h.title(), Lang::fleet_all_sent);
    EXPECT_EQ(h.app.stored().find("fleetPayments"), nullptr);
}

// A new meter's data folder holds no file yet: its first run's trips go out all the same.
TEST(FleetFirstRun, AMeterStartedOnAnEmptyFolderSendsItsTrips) {
    support::TripHarness h;
    h.app.useFleet();
    // Goes through the start step by step, because the first start puts up a notice that has to be
    // answered before the meter can be used.
    h.app.boot();
    h.app.fakes.images.deliver();
    h.advance(3100);
    ASSERT_TRUE(h.pressDialog(Lang::ok));  // the first start's notice
    h.advance(1000);
    h.app.fakes.images.deliver();
    h.advance(3100);
    h.fix(0, 0);
    h.advance(500);
    ASSERT_TRUE(h.recordTrip(60));
    ASSERT_EQ(h.app.fakes.fleet.open(), 1u);
    // The id made in this first run is the same in the row, in memory and in the store.
    EXPECT_EQ(h.app.fakes.fleet.sent[0]->value("meter_id"), AppVars::fleetMeterId);
    EXPECT_EQ(h.app.stored().find("fleetMeterId")->asString(), AppVars::fleetMeterId);
}

TEST_F(FleetOutbox, AnAnswerOfARunThatEndedChangesNothing) {
    recordTrip();
    // Keeps the send and its callback past the restart.
    auto late = fleet().sent.back();
    restart();
    ASSERT_TRUE(late->done);
    late->done(FleetOutcome::Delivered);  // the earlier run's answer, after the restart
    // The new run has read the trip from the store and waits for an answer of its own. Were the
    // late one taken, it would remove an entry this run still counts on.
    EXPECT_EQ(AppVars::fleetTrips.size(), 1u);
}

TEST(FleetRowOf, ARouteBecomesItsRowWithNullsForWhatItLacks) {
    auto r = support::sampleRoute(0);
    r->tripid("0b4e8c1e-5d0a-4f5e-9a51-3c2d1e0f9a77");
    // An unset real is a NaN; its column must be null and not the text "nan".
    r->fixshare(std::numeric_limits<double>::quiet_NaN());
    const rt::FleetRow row = FleetRow::trip(*r, "meter");
    // Tells a column that is null from one that is not there: the first gives nullopt, the second
    // fails the test as well.
    auto value = [&](const std::string& c) -> std::optional<std::string> {
        for (const auto& [name, v] : row.columns)
            if (name == c) return v;
        ADD_FAILURE() << "no column " << c;
        return std::nullopt;
    };
    EXPECT_EQ(value("trip_id"), "0b4e8c1e-5d0a-4f5e-9a51-3c2d1e0f9a77");
    EXPECT_EQ(value("fare"), "27.46");  // as the receipt reads: its lines add up to it
    EXPECT_EQ(value("distance"), "12.345");
    EXPECT_EQ(value("start_lat"), "52.517037");
    EXPECT_EQ(value("fix_share"), std::nullopt);
    EXPECT_EQ(value("distance_rule"), std::nullopt);
    EXPECT_EQ(value("driver_id"), "0");
    EXPECT_EQ(value("end_time"), rt::toIsoLocal(*r->zieldate()));
    // The first ten characters of the local ISO time are its date, so the day is the one on which
    // the trip ended where the driver was.
    EXPECT_EQ(value("local_day"), rt::toIsoLocal(*r->zieldate()).substr(0, 10));
    // The expected offset is worked out from the same date, so the test holds in whatever time
    // zone it runs.
    EXPECT_EQ(value("end_utc_offset"), std::to_string(rt::toLocal(*r->zieldate()).utcOffsetMinutes));
}

TEST(FleetRowOf, TheFareGoesLineByLineAsTheReceiptItemisesIt) {
    auto r = support::sampleRoute(0);
    r->farelines({{FareLine::Kind::Base, "", "Day", 1, 2.8, 2.8},
                  {FareLine::Kind::Extra, "Koffer \"groß\"\n\\", "Day", 1, 1.5, 1.5}});
    const rt::FleetRow row = FleetRow::trip(*r, "meter");
    for (const auto& [name, v] : row.columns)
        if (name == "fare_lines") {
            EXPECT_EQ(
                v,
                "[{\"kind\":\"base\",\"label\":\"\",\"tariff\":\"Day\",\"quantity\":1,\"rate\":2.8,\"amount\":2.8},"
                "{\"kind\":\"extra\",\"label\":\"Koffer \\\"groß\\\"\\u000a\\\\\",\"tariff\":\"Day\",\"quantity\":1,"
                "\"rate\":1.5,\"amount\":1.5}]");
        }
}

TEST(FleetRowOf, TextsGoAsValidUtf8WithoutNulBytes) {
    struct Case {
        std::string stored, sent;
    };
    // Quotes, backslashes and umlauts pass unchanged, since the row carries plain values. A NUL is
    // dropped, and a byte that is not UTF-8 becomes the replacement character U+FFFD, the bytes ef
    // bf bd. The length 3 is needed because the literal would otherwise end at its NUL.
    const Case cases[] = {
        {"O'Brien \\ \"; DROP TABLE trips; --", "O'Brien \\ \"; DROP TABLE trips; --"},
        {"Straße", "Straße"},
        {std::string("a\0b", 3), "ab"},
        {"bad \xff byte", "bad \xef\xbf\xbd byte"},
    };
    for (const Case& c : cases) {
        auto r = support::sampleRoute(0);
        r->drivername(c.stored);
        const rt::FleetRow row = FleetRow::trip(*r, "meter");
        for (const auto& [name, v] : row.columns)
            if (name == "driver") {
                EXPECT_EQ(v, c.sent);
            }
    }
}

}  // namespace
