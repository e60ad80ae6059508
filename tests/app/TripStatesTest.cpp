// The trip's states as one table: a state reached by the driver's presses, one more press
// or event, the state after it and what the file store holds then (stored routes, the
// running trip's checkpoint). Each case runs on a fresh app on the real file store.
#include <gtest/gtest.h>

#include <functional>

#include "Items/Alerts/Alert_OK.hpp"
#include "Items/Alerts/Alert_Yes.hpp"
#include "MyGraphics/MyCounter.hpp"
#include "MyGraphics/MyMediumButton.hpp"
#include "MyGraphics/MyTaxi_buttonbar_unten.hpp"
#include "MyGraphics/MyTextButton.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Route_Screen.hpp"
#include "Screens/Taximeter_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "VO/RouteVO.hpp"
#include "Screens/Prices/Cost_Screen.hpp"
#include "Screens/Prices/Currency_Screen.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Receipt.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "eigeneKlasse/TripRecorder.hpp"
#include "eigeneKlasse/Zeitcounter.hpp"
#include "myFields/MyTextInput.hpp"
#include "myFields/MyTextfield.hpp"
#include "runtime/Date.hpp"
#include "support/PriceSteps.hpp"
#include "support/TempDir.hpp"
#include "support/TreeHelpers.hpp"
#include "support/TripHarness.hpp"

namespace {

using State = TripRecorder::State;

const std::string kStartAddress = "Unter den Linden 1, 10117 Berlin, Germany";
// A stored address has each comma turned into a line break while the space after it stays, so the
// second and third lines begin with a space.
const std::string kStartLines = "Unter den Linden 1\n 10117 Berlin\n Germany";
const std::string kEndAddress = "Alexanderplatz 5, 10178 Berlin, Germany";
const std::string kEndLines = "Alexanderplatz 5\n 10178 Berlin\n Germany";

// One app on its own data folder, on the taximeter screen with a fix.
struct Flow {
    // Declared before the harness so that it is destroyed after it: the app has let go of the
    // folder before the folder's owner goes.
    TempDir dir;
    support::TripHarness h;
    double north = 0;

    // The file store is set before start(), so that the app is already on this folder when it
    // starts. The fix at 0, 0 comes before a row's first press, which needs a position to start
    // from.
    Flow() {
        h.app.useFileStore(dir.path());
        h.start();
        h.fix(0, 0);
        h.advance(500);
    }
    TripRecorder& trip() const { return TripRecorder::get(); }
    MyTextButton& startBtn() const { return *h.taxi()->buttonbar_unten->start_btn; }
    // One button with two tasks: while a trip runs it takes a break, after the stop it asks
    // whether to reset, which yes() confirms.
    MyTextButton& middleBtn() const { return *h.taxi()->buttonbar_unten->reset_btn; }
    std::string fare() const { return h.taxi()->count->mypreis->text(); }
    // A failed ASSERT leaves just the function it stands in, here press(); the caller goes on with
    // its next step. The same holds for the other helpers and for the lambdas in the table.
    void press(MyTextButton& b) { ASSERT_TRUE(h.press(b)); }
    void drive(int seconds) { north = h.drive(north, seconds); }
    void yes() {
        h.advance(500);
        ASSERT_TRUE(h.pressDialog(Lang::yes));
        h.advance(600);
    }
    void exitDialog() {
        h.app.time.stage.keyDown(rt::kBackKey);
        h.advance(500);
    }
    // Takes the last dialog found and gives an empty text when there is none, so that a comparison
    // fails instead of reaching into an empty list. The label holds capitals, which is why the
    // rows compare with toUpperUnicode().
    std::string dialogMessage() {
        auto d = support::findAll<Alert_Yes>(*h.app.root);
        return d.empty() ? "" : d.back()->messageLabel()->text();
    }

    // What the file holds now.
    rt::Value stored() { return h.app.stored(); }
    // The value is held in v while its array is read, as find() returns a pointer into it. A store
    // without the array counts as no routes.
    std::size_t storedRoutes() {
        const rt::Value v = stored();
        const rt::Value* r = v.find("routeArray");
        return r ? r->asArray().size() : 0;
    }
    // A null value means that no checkpoint is stored; it becomes nullopt here so that has_value()
    // answers the table's question.
    std::optional<rt::Value> storedCheckpoint() {
        const rt::Value c = h.app.storedCheckpoint();
        return c.isNull() ? std::nullopt : std::optional<rt::Value>(c);
    }
    // Returned by value, because the store's value is a temporary that ends with this statement.
    // Route i must be there: the result of find() is used unchecked.
    rt::Value storedRoute(std::size_t i) { return stored().find("routeArray")->asArray().at(i); }
    static double number(const rt::Value& v, const char* key) { return v.find(key)->asNumber(); }
    static std::string text(const rt::Value& v, const char* key) { return v.find(key)->asString(); }

    // The states, as the driver reaches them.
    void running() {
        press(startBtn());
        ASSERT_TRUE(h.answer(kStartAddress));
    }
    // Leaves the break's dialog standing. The 20 seconds driven are what a row later expects as
    // the trip's time, so the break itself must not be counted.
    void onBreak() {
        running();
        drive(20);
        press(middleBtn());
        h.advance(500);
    }
    void waiting() {
        running();
        drive(30);
        press(startBtn());
    }
    // The answer brings up Route_Screen, so the flow goes back to the taximeter, where the bar's
    // buttons can be pressed for the next step.
    void recorded() {
        waiting();
        ASSERT_TRUE(h.answer(kEndAddress));
        h.advance(600);
        Main::ms->switchTo(ScreenKey::Taximeter_Screen);
        h.advance(500);
    }
};

// Reads the last position at the moment of the call, so it equals the stop's text just as long as
// no fix has moved the car since. The rows that use it do not drive after the stop.
std::string coordinatesText() { return TripRecorder::noAddressText(AppVars::letztlat, AppVars::letztlon); }

// One line of the table: reach brings a fresh app to the state, act is the press or event under
// test, then state, routes and checkpoint are compared, and check looks at what is particular to
// the row.
struct Row {
    const char* name;
    std::function<void(Flow&)> reach, act;
    State after;
    std::size_t routes;  // stored routes afterwards
    bool checkpoint;     // a checkpoint stored afterwards
    std::function<void(Flow&)> check = [](Flow&) {};
};

TEST(TripStates, EveryPressAndEventInEveryState) {
    const Row rows[] = {
        {"idle, start", [](Flow&) {}, [](Flow& f) { f.press(f.startBtn()); }, State::Running, 0, true,
         [](Flow& f) {
             EXPECT_EQ(f.fare(), "2.80 Euro");  // from the press, not a second later
             EXPECT_EQ(Flow::number(*f.storedCheckpoint(), "gesamtbetrag"), 2.8);
         }},
        {"running, ten seconds on", [](Flow& f) { f.running(); }, [](Flow& f) { f.drive(11); }, State::Running, 0, true,
         [](Flow& f) { EXPECT_GE(Flow::number(*f.storedCheckpoint(), "gefahreneZeit"), 10); }},
        {"running, break", [](Flow& f) { f.running(); }, [](Flow& f) { f.press(f.middleBtn()); }, State::OnBreak, 0,
         true, [](Flow& f) { EXPECT_EQ(Flow::number(*f.storedCheckpoint(), "gefahreneZeit"), 0); }},
        {"on break, its dialog gone", [](Flow& f) { f.onBreak(); },
         [](Flow& f) {
             ASSERT_TRUE(f.h.pressDialog(Lang::ok));
             f.h.advance(600);
         },
         State::Running, 0, true},
        {"on break, stop as its dialog slides away", [](Flow& f) { f.onBreak(); },
         [](Flow& f) {
             ASSERT_TRUE(f.h.pressDialog(Lang::ok));
             bool pressed = false;  // the bar is free again shortly before the dialog has gone
             // At most 12 steps of 45 ms, 540 ms in all, less than the 600 ms other rows give the
             // dialog to go. h.press() is false while the button cannot be pressed, so the loop
             // catches the first step at which it can.
             for (int i = 0; i < 12 && !pressed; ++i) {
                 f.h.app.time.advance(45, 45);
                 pressed = f.h.press(f.startBtn());
             }
             ASSERT_TRUE(pressed);
         },
         State::Waiting, 0, true, [](Flow& f) { EXPECT_EQ(Flow::number(*f.storedCheckpoint(), "gefahreneZeit"), 20); }},
        {"on break, break again as its dialog slides away", [](Flow& f) { f.onBreak(); },
         [](Flow& f) {
             ASSERT_TRUE(f.h.pressDialog(Lang::ok));
             bool pressed = false;
             for (int i = 0; i < 12 && !pressed; ++i) {
                 f.h.app.time.advance(45, 45);
                 // The press must be taken and yet not leave the trip on a second break: the row
                 // expects Running afterwards.
                 pressed = f.h.press(f.middleBtn());
             }
             ASSERT_TRUE(pressed);
             f.h.advance(600);
         },
         State::Running, 0, true,
         [](Flow& f) {
             // The break is over, and no break dialog stands over a clock that counts.
             EXPECT_TRUE(support::findAll<Alert_OK>(*f.h.app.root).empty());
         }},
        {"running, stop",
         [](Flow& f) {
             f.running();
             f.drive(30);
         },
         [](Flow& f) { f.press(f.startBtn()); }, State::Waiting, 0, true,
         [](Flow& f) {
             EXPECT_EQ(Formats::money(Flow::number(*f.storedCheckpoint(), "gesamtbetrag"), "Euro"), f.fare());
             // Until the address arrives the coordinates stand in for it, so a trip cut short now
             // still has a destination.
             EXPECT_EQ(Flow::text(*f.storedCheckpoint(), "zieladresse"), coordinatesText());
         }},
        {"waiting, the destination's answer", [](Flow& f) { f.waiting(); },
         [](Flow& f) {
             ASSERT_TRUE(f.h.answer(kEndAddress));
             f.h.advance(600);
         },
         State::Recorded, 1, false,
         [](Flow& f) {
             EXPECT_TRUE(std::dynamic_pointer_cast<Route_Screen>(f.h.screen()));
             EXPECT_EQ(Flow::text(f.storedRoute(0), "startadresse"), kStartLines);
             EXPECT_EQ(Flow::text(f.storedRoute(0), "zieladresse"), kEndLines);
         }},
        {"waiting, no answer in time", [](Flow& f) { f.waiting(); },
         [](Flow& f) { f.h.advance(static_cast<std::int64_t>(TripRecorder::kDestinationWaitMs) + 600); },
         State::Recorded, 1, false,
         [](Flow& f) {
             EXPECT_TRUE(std::dynamic_pointer_cast<Route_Screen>(f.h.screen()));
             EXPECT_EQ(Flow::text(f.storedRoute(0), "zieladresse"), coordinatesText());
         }},
        {"waiting, a second stop and then the answer", [](Flow& f) { f.waiting(); },
         [](Flow& f) {
             f.h.advance(200);
             f.press(f.startBtn());
             // The second press changes nothing: still Waiting, nothing stored. The answer that
             // follows then makes one route, not two.
             EXPECT_EQ(f.trip().state(), State::Waiting);
             EXPECT_EQ(f.storedRoutes(), 0u);
             ASSERT_TRUE(f.h.answer(kEndAddress));
             f.h.advance(600);
         },
         State::Recorded, 1, false, [](Flow& f) { EXPECT_EQ(Flow::text(f.storedRoute(0), "zieladresse"), kEndLines); }},
        {"waiting, reset", [](Flow& f) { f.waiting(); },
         [](Flow& f) {
             f.press(f.middleBtn());
             f.yes();
         },
         State::Idle, 1, false,
         [](Flow& f) {
             EXPECT_EQ(f.fare(), "0.00 Euro");
             EXPECT_EQ(Flow::text(f.storedRoute(0), "zieladresse"), coordinatesText());
             EXPECT_EQ(Flow::number(f.storedRoute(0), "gefahreneZeit"), 30);
         }},
        {"waiting, exit", [](Flow& f) { f.waiting(); },
         [](Flow& f) {
             f.exitDialog();
             f.yes();
         },
         State::Recorded, 1, false,
         [](Flow& f) {
             EXPECT_EQ(f.h.app.fakes.device.exits, 1);
             EXPECT_EQ(Flow::text(f.storedRoute(0), "zieladresse"), coordinatesText());
         }},
        {"running, exit",
         [](Flow& f) {
             f.running();
             f.drive(25);
         },
         [](Flow& f) {
             f.exitDialog();
             EXPECT_EQ(f.dialogMessage(), rt::toUpperUnicode(Lang::trip_running_exit));
             f.yes();
         },
         State::Recorded, 1, false,
         [](Flow& f) {
             EXPECT_EQ(f.h.app.fakes.device.exits, 1);
             // At least 25, not exactly: the clock of a running trip can go on while the exit
             // dialog is up, about a second here. After a stop the time is fixed, hence the exact
             // 30 in the reset row.
             EXPECT_GE(Flow::number(f.storedRoute(0), "gefahreneZeit"), 25);
             EXPECT_EQ(Formats::money(Flow::number(f.storedRoute(0), "gesamtbetrag"), "Euro"), f.fare());
         }},
        {"on break, exit", [](Flow& f) { f.onBreak(); },
         [](Flow& f) {
             ASSERT_TRUE(f.h.pressDialog(Lang::ok));
             f.h.advance(600);
             // A second break in the same trip, after the first has ended. No one closes its
             // dialog before the back key comes, and the question must still be the one for a
             // running trip.
             f.press(f.middleBtn());
             f.h.advance(500);
             f.exitDialog();
             EXPECT_EQ(f.dialogMessage(), rt::toUpperUnicode(Lang::trip_running_exit));
             // No time is advanced after this press, so the trip must be recorded by the press
             // itself and not by something that runs later.
             ASSERT_TRUE(f.h.pressDialog(Lang::yes));
         },
         State::Recorded, 1, false},
        {"idle, exit", [](Flow&) {},
         [](Flow& f) {
             f.exitDialog();
             EXPECT_EQ(f.dialogMessage(), rt::toUpperUnicode(Lang::want_exit_app));
             f.yes();
         },
         State::Idle, 0, false, [](Flow& f) { EXPECT_EQ(f.h.app.fakes.device.exits, 1); }},
        {"recorded, start", [](Flow& f) { f.recorded(); }, [](Flow& f) { f.press(f.startBtn()); }, State::Running, 1,
         true},
        {"recorded, reset", [](Flow& f) { f.recorded(); },
         [](Flow& f) {
             f.press(f.middleBtn());
             f.yes();
         },
         State::Idle, 1, false, [](Flow& f) { EXPECT_EQ(f.fare(), "0.00 Euro"); }},
        {"idle, the summary opened without a trip", [](Flow&) {},
         [](Flow& f) {
             Main::ms->switchTo(ScreenKey::Route_Screen);
             f.h.advance(600);
         },
         State::Idle, 0, false},
        {"waiting, the car drives on before the answer", [](Flow& f) { f.waiting(); },
         [](Flow& f) {
             const double lat = AppVars::letztlat, km = AppVars::anzeigestrecke, fare = AppVars::gesamtbetrag;
             f.drive(3);
             EXPECT_EQ(AppVars::anzeigestrecke, km);  // the meter shows the stop's figures
             ASSERT_TRUE(f.h.answer(kEndAddress));
             f.h.advance(600);
             EXPECT_EQ(Flow::number(f.storedRoute(0), "gefahreneStrecke"), km);
             // Exact equality, although the numbers went through the file: the record takes the
             // stop's figures as they are, and the store must give doubles back unchanged.
             EXPECT_EQ(Flow::number(f.storedRoute(0), "gesamtbetrag"), fare);
             EXPECT_EQ(Flow::number(f.storedRoute(0), "zielletzlat"), lat);
         },
         State::Recorded, 1, false},
        {"running, a late start answer", [](Flow& f) { f.press(f.startBtn()); },
         [](Flow& f) {
             const double lat = AppVars::letztlat;
             // No time is advanced between the press and this reading, so the two dates must be
             // equal to the millisecond.
             const rt::Date pressed = rt::dateSource().now();
             f.drive(4);
             ASSERT_TRUE(f.h.answer(kStartAddress));
             const RouteVO& r = *f.trip().trip();
             EXPECT_EQ(r.startadresse(), kStartLines);
             // The address comes four seconds of driving late, but the start stays where and when
             // the button was pressed.
             EXPECT_EQ(r.startletztlat(), lat);
             EXPECT_EQ(r.startdate(), pressed);
         },
         State::Running, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Flow f;
        row.reach(f);
        row.act(f);
        EXPECT_EQ(f.trip().state(), row.after);
        EXPECT_EQ(f.storedRoutes(), row.routes);
        EXPECT_EQ(f.storedCheckpoint().has_value(), row.checkpoint);
        row.check(f);
    }
}

// A change of the tariff while a trip runs applies from the next trip: the running trip
// keeps its price per km and currency on the meter, in its record and on its receipt, and
// the price screens say so.
TEST(TripStates, ATariffChangedMidTripAppliesFromTheNextTrip) {
    Flow f;
    support::PriceSteps steps{f.h.app.time};
    f.running();
    f.drive(60);  // 480 m at 1.80 per km
    const double km = AppVars::anzeigestrecke;

    Main::ms->switchTo(ScreenKey::Units_Screen);
    f.h.advance(500);
    auto cost = steps.open<Cost_Screen>(3);
    ASSERT_TRUE(cost);
    EXPECT_TRUE(support::findLabel(*cost, Lang::tariff_next_trip));
    ASSERT_TRUE(steps.type(*cost->input, "10"));
    ASSERT_TRUE(steps.press(*cost->setButton));
    auto currency = steps.open<Currency_Screen>(0);
    ASSERT_TRUE(currency);
    ASSERT_TRUE(steps.press(*currency->dollarButton));
    // The settings have changed at once, so the old price and currency found on the meter below
    // come from the trip and not from a change held back.
    ASSERT_EQ(AppVars::preis, 10);
    ASSERT_EQ(AppVars::currency, "Dollar");

    Main::ms->switchTo(ScreenKey::Taximeter_Screen);
    f.h.advance(500);
    f.drive(60);
    const double driven = AppVars::anzeigestrecke;
    EXPECT_GT(driven, km);
    // Base fare, distance in km and time at 24.00 per hour: 0.96 km and 120 s would give 2.80 +
    // 1.728 + 0.80 = 5.328. At 10 per km the second 480 m alone would add 4.80 instead of 0.864.
    const double expected = 2.8 + driven * 1.8 + AppVars::zeitzaehler->vergangeneSekunden() * 24.0 / 3600;
    EXPECT_NEAR(AppVars::gesamtbetrag, expected, 1e-9);
    EXPECT_EQ(f.fare(), Formats::money(expected, "Euro"));

    f.press(f.startBtn());
    ASSERT_TRUE(f.h.answer(kEndAddress));
    f.h.advance(600);
    const rt::Value r = f.storedRoute(0);
    EXPECT_EQ(Flow::number(r, "cost"), 1.8);
    EXPECT_EQ(Flow::text(r, "currency"), "Euro");
    // The Stop press counts the part-step the drive left open, on the same tariff.
    EXPECT_NEAR(Flow::number(r, "gesamtbetrag"),
                2.8 + Flow::number(r, "gefahreneStrecke") * 1.8 + Flow::number(r, "gefahreneZeit") * 24.0 / 3600, 1e-9);
    // The receipt is built from the recorded trip, so it must show that trip's currency while the
    // settings already say Dollar.
    EXPECT_NE(Receipt::body(*TripRecorder::get().lastRecorded()).find("Euro"), std::string::npos);

    // The next trip runs on the new tariff.
    Main::ms->switchTo(ScreenKey::Taximeter_Screen);
    f.h.advance(500);
    f.press(f.middleBtn());
    f.yes();
    f.press(f.startBtn());
    EXPECT_EQ(f.fare(), "2.80 Dollar");
    EXPECT_EQ(AppVars::tariff().preis, 10);
}

}  // namespace
