// A trip from the driver's side: start, break, stop and reset on the taximeter screen,
// the two address lookups, and the route record the stop leads to.
#include <gtest/gtest.h>

#include "Items/Alerts/Alert_OK.hpp"
#include "Items/Alerts/Alert_Yes.hpp"
#include "MyGraphics/MyCounter.hpp"
#include "MyGraphics/MyRecButton.hpp"
#include "MyGraphics/MySpeedSchild.hpp"
#include "MyGraphics/MyTaxi_buttonbar_oben.hpp"
#include "MyGraphics/MyTaxi_buttonbar_unten.hpp"
#include "MyGraphics/MyTaxischild.hpp"
#include "MyGraphics/MyTextButton.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Overlays/Status_Screen.hpp"
#include "Screens/Route_Screen.hpp"
#include "Screens/Taximeter_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "VO/PositionVO.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "eigeneKlasse/TripRecorder.hpp"
#include "eigeneKlasse/Zeitcounter.hpp"
#include "myFields/MyTextfield.hpp"
#include "support/TreeHelpers.hpp"
#include "support/TripHarness.hpp"

namespace {

const std::string kStartAddress = "Unter den Linden 1, 10117 Berlin, Germany";
const std::string kStartLines = "Unter den Linden 1\n 10117 Berlin\n Germany";
const std::string kEndAddress = "Alexanderplatz 5, 10178 Berlin, Germany";
const std::string kEndLines = "Alexanderplatz 5\n 10178 Berlin\n Germany";

struct TripRecording : ::testing::Test {
    support::TripHarness h;
    std::shared_ptr<Taximeter_Screen> t;

    void SetUp() override {
        h.start();
        t = h.taxi();
        h.fix(0, 0);  // a fix, so that the start is allowed in mobile mode
        h.advance(500);
    }
    MyTextButton& startBtn() const { return *t->buttonbar_unten->start_btn; }
    MyTextButton& middleBtn() const { return *t->buttonbar_unten->reset_btn; }
    // Switched on, whichever step of its fade it shows.
    bool indicator() const { return Main::ms->status_Screen->recButton()->shown(); }
    std::vector<std::string> meter() const {
        return {t->count->mypreis->text(), t->count->mydistance->text(), t->count->mytime->text()};
    }
    template <class D>
    std::vector<std::shared_ptr<D>> dialogs() const {
        return support::findAll<D>(*h.app.root);
    }
    // Start, the start's address, some driving, stop: the destination lookup is out.
    void tripUntilStop(int seconds = 60) {
        ASSERT_TRUE(h.press(startBtn()));
        ASSERT_TRUE(h.answer(kStartAddress));
        h.drive(0, seconds);
        ASSERT_TRUE(h.press(startBtn()));
    }
    std::shared_ptr<Route_Screen> routeScreen() const { return std::dynamic_pointer_cast<Route_Screen>(h.screen()); }
};

TEST_F(TripRecording, WithoutAFixInMobileModeTheStartIsRefused) {
    h.app.fakes.position.isAvailable = true;
    AppVars::gpsstatus = false;
    AppVars::mode = "mobile";
    ASSERT_TRUE(h.press(startBtn()));
    h.advance(500);
    auto gps = dialogs<Alert_OK>();
    ASSERT_EQ(gps.size(), 1u);
    EXPECT_EQ(gps[0]->headerLabel()->text(), "GPS");
    EXPECT_EQ(gps[0]->messageLabel()->text(), rt::toUpperUnicode(Lang::please_check_gps));
    EXPECT_FALSE(AppVars::recording);
    EXPECT_EQ(startBtn().text(), Lang::start);
    EXPECT_EQ(h.lookups(), 0u);
}

TEST_F(TripRecording, StartRunsTheMeterAndShowsTheStartAddressForFiveSeconds) {
    AppVars::gesamtbetrag = 9.99;  // what the last trip left
    const rt::Date pressed = rt::dateSource().now();
    const double lat = AppVars::letztlat;
    ASSERT_TRUE(h.press(startBtn()));
    EXPECT_EQ(meter()[0], "2.80 Euro");  // the base price from the press on
    EXPECT_TRUE(AppVars::recording);
    EXPECT_EQ(startBtn().text(), Lang::stop);
    EXPECT_EQ(startBtn().label->fontcolor(), AppVars::red);
    EXPECT_EQ(middleBtn().text(), Lang::_break);
    EXPECT_EQ(middleBtn().label->fontcolor(), AppVars::green);
    EXPECT_TRUE(indicator());
    EXPECT_EQ(h.app.fakes.web.requests.back()->query("latlng"),
              Formats::coordinate(AppVars::letztlat) + "," + Formats::coordinate(AppVars::letztlon));

    h.advance(1000);
    EXPECT_EQ(meter(), (std::vector<std::string>{"2.81 Euro", "0.00 km", "00:00:01"}));

    h.drive(0, 3);
    AppVars::acc = 4.5;
    ASSERT_TRUE(h.answer(kStartAddress));
    EXPECT_EQ(h.title(), "Taximeter");
    EXPECT_TRUE(support::isShown(*t->count->adresse_tf));
    EXPECT_EQ(t->count->adresse_tf->text(), kStartLines);
    // The answer, three seconds on, fills in the address; the rest is the press's.
    const RouteVO& s = *TripRecorder::get().trip();
    EXPECT_EQ(s.startadresse(), kStartLines);
    EXPECT_EQ(s.startgenauigkeit(), Lang::accuracy + ": 5 meter");
    EXPECT_EQ(s.startdate(), pressed);
    EXPECT_EQ(s.startletztlat(), lat);

    h.advance(4900);
    EXPECT_TRUE(support::isShown(*t->count->adresse_tf));
    h.advance(200);
    EXPECT_FALSE(support::isShown(*t->count->adresse_tf));
    EXPECT_TRUE(support::isShown(*t->count->mypreis));
    EXPECT_FALSE(t->startadresse);
    EXPECT_EQ(t->count->mytime->text(), "00:00:09");
}

// The break dialog shows the figures in upper case; the clock stands until the dialog
// has gone and goes on from there; the indicator blinks throughout.
TEST_F(TripRecording, BreakStopsTheClockUntilTheDialogHasGone) {
    ASSERT_TRUE(h.press(startBtn()));
    h.drive(0, 10);
    const int seconds = AppVars::zeitzaehler->vergangeneSekunden();
    ASSERT_TRUE(h.press(middleBtn()));
    h.advance(500);
    auto breaks = dialogs<Alert_OK>();
    ASSERT_EQ(breaks.size(), 1u);
    EXPECT_EQ(breaks[0]->headerLabel()->text(), rt::toUpperUnicode(Lang::_break));
    EXPECT_EQ(breaks[0]->messageLabel()->text(),
              rt::toUpperUnicode(Formats::money(AppVars::gesamtbetrag, "Euro") + "\n" +
                                 Formats::distance(AppVars::anzeigestrecke, "km") + "\n00:00:10"));
    EXPECT_FALSE(AppVars::recording);
    EXPECT_TRUE(indicator());
    EXPECT_EQ(startBtn().text(), Lang::stop);

    h.advance(30000);
    EXPECT_EQ(AppVars::zeitzaehler->vergangeneSekunden(), seconds);
    ASSERT_TRUE(h.pressDialog(Lang::ok));
    h.advance(400);
    EXPECT_FALSE(AppVars::zeitzaehler->running());
    h.advance(200);
    EXPECT_TRUE(AppVars::zeitzaehler->running());
    EXPECT_TRUE(AppVars::recording);
    h.advance(2000);
    EXPECT_EQ(AppVars::zeitzaehler->vergangeneSekunden(), seconds + 2);
}

// The distance driven on a break is charged, and kept by the checkpoints of the break as
// it is by those of the trip clock: a run killed on the break records it from then on.
TEST_F(TripRecording, DrivingOnABreakIsKeptByItsCheckpoints) {
    ASSERT_TRUE(h.press(startBtn()));
    double north = h.drive(0, 10);
    ASSERT_TRUE(h.press(middleBtn()));
    const double atTheBreak = AppVars::anzeigestrecke;
    north = h.drive(north, 25);
    ASSERT_GT(AppVars::anzeigestrecke, atTheBreak + 0.15);
    ASSERT_TRUE(AppVars::laufendeFahrt);
    const auto checkpointed = AppVars::laufendeFahrt;  // a checkpoint is never changed, only replaced
    EXPECT_NEAR(checkpointed->gefahreneStrecke(), AppVars::anzeigestrecke, 0.1) << "within the last 10 s driven";
    EXPECT_NEAR(checkpointed->gesamtbetrag(), AppVars::gesamtbetrag, 0.2);
    EXPECT_EQ(checkpointed->gefahreneZeit(), 10);

    h.restart();
    ASSERT_FALSE(AppVars::routeArray.empty());
    EXPECT_EQ(AppVars::routeArray.front()->gefahreneStrecke(), checkpointed->gefahreneStrecke());
}

TEST_F(TripRecording, StopWithAnAnswerLeadsToTheSummaryWithTheStoredRoute) {
    ASSERT_TRUE(h.press(*t->buttonbar_oben->speed_btn));
    ASSERT_TRUE(AppVars::speedschild_shown);
    tripUntilStop(60);
    const double fare = AppVars::gesamtbetrag;
    EXPECT_EQ(startBtn().text(), Lang::start);
    EXPECT_EQ(startBtn().label->fontcolor(), AppVars::white);
    EXPECT_EQ(middleBtn().text(), Lang::reset);
    EXPECT_FALSE(indicator());
    EXPECT_FALSE(AppVars::speedschild_shown);  // the taxi sign comes back
    h.advance(2000);
    EXPECT_EQ(AppVars::gesamtbetrag, fare);  // frozen
    EXPECT_EQ(h.screen(), t);

    const int writes = h.app.fakes.stores.writes;
    ASSERT_TRUE(h.answer(kEndAddress));
    h.advance(500);
    auto summary = routeScreen();
    ASSERT_TRUE(summary);
    ASSERT_EQ(AppVars::routeArray.size(), 1u);
    const RouteVO& r = *AppVars::routeArray[0];
    EXPECT_EQ(r.startadresse(), kStartLines);
    EXPECT_EQ(r.zieladresse(), kEndLines);
    EXPECT_EQ(r.gesamtbetrag(), fare);
    EXPECT_EQ(r.gefahreneZeit(), 60);
    EXPECT_EQ(r.drivername(), AppVars::driver_name);
    EXPECT_GT(h.app.fakes.stores.writes, writes);
    EXPECT_EQ(h.app.stored().find("routeArray")->asArray().size(), 1u);
}

TEST_F(TripRecording, TwoTripsInARowLandAtIndexZeroAndOne) {
    tripUntilStop(30);
    ASSERT_TRUE(h.answer(kEndAddress));
    h.advance(500);
    Main::ms->switchTo(ScreenKey::Taximeter_Screen);
    t = h.taxi();
    h.advance(500);
    AppVars::driver_name = "Second Driver";
    tripUntilStop(40);
    ASSERT_TRUE(h.answer("Somewhere 2, Berlin"));
    h.advance(500);
    ASSERT_EQ(AppVars::routeArray.size(), 2u);
    EXPECT_EQ(AppVars::routeArray[0]->drivername(), "Second Driver");
    EXPECT_EQ(AppVars::routeArray[0]->gefahreneZeit(), 40);
    EXPECT_EQ(AppVars::routeArray[1]->gefahreneZeit(), 30);
}

// A trip keeps the id made at its start through its checkpoints into its record; the next
// trip has an id of its own.
TEST_F(TripRecording, EachTripKeepsItsOwnIdFromItsStartToItsRecord) {
    std::vector<std::string> ids;
    for (int trip = 0; trip < 2; ++trip) {
        Main::ms->switchTo(ScreenKey::Taximeter_Screen);
        t = h.taxi();
        h.advance(500);
        ASSERT_TRUE(h.press(startBtn()));
        ASSERT_TRUE(TripRecorder::get().trip());
        const std::string id = TripRecorder::get().trip()->tripid().value_or("");
        EXPECT_EQ(id.size(), 36u);
        h.drive(0, 25);
        ASSERT_TRUE(AppVars::laufendeFahrt);
        EXPECT_EQ(AppVars::laufendeFahrt->tripid(), id);
        ASSERT_TRUE(h.press(startBtn()));
        ASSERT_TRUE(h.answer(kEndAddress));
        h.advance(500);
        ASSERT_EQ(AppVars::routeArray.size(), static_cast<std::size_t>(trip + 1));
        EXPECT_EQ(AppVars::routeArray[0]->tripid(), id);
        ids.push_back(id);
    }
    EXPECT_NE(ids[0], ids[1]);
}

TEST_F(TripRecording, ResetAsksFirstAndOnlyYesZeroesTheMeter) {
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        tripUntilStop(20);
        ASSERT_TRUE(h.answer(kEndAddress));
        h.advance(500);
        Main::ms->switchTo(ScreenKey::Taximeter_Screen);
        t = h.taxi();
        h.advance(500);
        const auto before = meter();
        const std::size_t routes = AppVars::routeArray.size();
        ASSERT_TRUE(h.press(middleBtn()));
        h.advance(500);
        ASSERT_TRUE(h.pressDialog(yes ? Lang::yes : Lang::no));
        h.advance(500);
        EXPECT_TRUE(dialogs<Alert_Yes>().empty());
        if (yes) {
            EXPECT_EQ(meter(), (std::vector<std::string>{"0.00 Euro", "0.00 km", "00:00:00"}));
            EXPECT_EQ(AppVars::strecke, 0);
        } else {
            EXPECT_EQ(meter(), before);
        }
        EXPECT_EQ(startBtn().text(), Lang::start);
        EXPECT_FALSE(indicator());
        EXPECT_EQ(AppVars::routeArray.size(), routes);
        EXPECT_EQ(middleBtn().text(), Lang::reset);
    }
}

// A stopped trip is recorded whatever becomes of its destination lookup; a position
// that got no address reads its coordinates, and its map link still leads there.
TEST_F(TripRecording, AStoppedTripIsRecordedAlsoWithoutAnAddress) {
    struct Case {
        const char* name;
        std::function<void(support::TripHarness&)> outcome;
        std::int64_t waitMs;
    };
    const Case cases[] = {
        {"no network", [](support::TripHarness& th) { th.failLookup(); }, 0},
        {"refused answer",
         [](support::TripHarness& th) {
             th.app.fakes.web.answerLast(support::TripHarness::answerXml("REQUEST_DENIED", "Somewhere"));
         },
         0},
        {"no answer in time", [](support::TripHarness&) {},
         static_cast<std::int64_t>(TripRecorder::kDestinationWaitMs)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Main::ms->switchTo(ScreenKey::Taximeter_Screen);
        t = h.taxi();
        h.advance(500);
        tripUntilStop(30);
        const double lat = AppVars::letztlat, lon = AppVars::letztlon;
        const std::size_t routes = AppVars::routeArray.size();
        c.outcome(h);
        h.advance(c.waitMs - 10);
        if (c.waitMs) {
            EXPECT_EQ(h.screen(), t);
        }
        h.advance(510);
        ASSERT_TRUE(routeScreen());
        ASSERT_EQ(AppVars::routeArray.size(), routes + 1);
        const RouteVO& r = *AppVars::routeArray[0];
        EXPECT_EQ(r.startadresse(), kStartLines);
        EXPECT_EQ(r.zieladresse(), Lang::position + ": " + Formats::coordinates4(lat, lon));
        EXPECT_EQ(r.zielletzlat(), lat);
        EXPECT_EQ(r.zielletzlon(), lon);
        EXPECT_TRUE(r.zieldate().has_value());
        EXPECT_EQ(r.zielgenauigkeit(), Lang::accuracy + ": 5 meter");
    }
}

// Between the stop's outcome and the summary the screen slides out for half a second,
// and its buttons stay live: a start (a double tap) or a confirmed reset in that time
// must not change the trip that the summary is about to record.
TEST_F(TripRecording, PressesDuringTheSlideToTheSummaryLeaveTheStoppedTripAlone) {
    struct Case {
        const char* name;
        std::function<void(TripRecording&)> meanwhile;
    };
    const Case cases[] = {
        {"start after a failed lookup",
         [](TripRecording& f) {
             ASSERT_TRUE(f.h.failLookup());
             f.h.advance(100);
             ASSERT_TRUE(f.h.press(f.startBtn()));
         }},
        {"start as the answer comes",
         [](TripRecording& f) {
             ASSERT_TRUE(f.h.answer(kEndAddress));
             f.h.advance(150);
             ASSERT_TRUE(f.h.press(f.startBtn()));
         }},
        {"reset confirmed as the answer comes",
         [](TripRecording& f) {
             ASSERT_TRUE(f.h.press(f.middleBtn()));
             f.h.advance(500);
             ASSERT_TRUE(f.h.answer(kEndAddress));
             f.h.advance(100);
             ASSERT_TRUE(f.h.pressDialog(Lang::yes));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Main::ms->switchTo(ScreenKey::Taximeter_Screen);
        t = h.taxi();
        h.advance(500);
        tripUntilStop(30);
        const double fare = AppVars::gesamtbetrag;
        const std::size_t routes = AppVars::routeArray.size();
        c.meanwhile(*this);
        h.advance(600);
        ASSERT_TRUE(routeScreen());
        ASSERT_EQ(AppVars::routeArray.size(), routes + 1);
        EXPECT_EQ(AppVars::routeArray[0]->gesamtbetrag(), fare);
        EXPECT_EQ(AppVars::routeArray[0]->gefahreneZeit(), 30);
        EXPECT_EQ(AppVars::routeArray[0]->startadresse(), kStartLines);
        EXPECT_FALSE(AppVars::recording);
        EXPECT_FALSE(indicator());
    }
}

// The left button reads "Stop" through a break, also while the break dialog slides
// away, and stops the trip then; the clock does not start again when the dialog has gone.
TEST_F(TripRecording, StopPressedAsTheBreakDialogSlidesAwayStopsTheTrip) {
    ASSERT_TRUE(h.press(startBtn()));
    ASSERT_TRUE(h.answer(kStartAddress));
    h.drive(0, 20);
    const double fare = AppVars::gesamtbetrag;
    ASSERT_TRUE(h.press(middleBtn()));
    h.advance(500);
    ASSERT_TRUE(h.pressDialog(Lang::ok));
    bool pressed = false;
    for (int i = 0; i < 12 && !pressed; ++i) {  // the bar is free again shortly before the end
        h.app.time.advance(45, 45);
        pressed = h.press(startBtn());
    }
    ASSERT_TRUE(pressed);
    EXPECT_EQ(startBtn().text(), Lang::start);
    // The stop counts the part-step the drive left open, and from then on the fare stands.
    const double fareAtStop = AppVars::gesamtbetrag;
    EXPECT_GE(fareAtStop, fare);
    h.advance(500);
    EXPECT_FALSE(AppVars::zeitzaehler->running());
    EXPECT_EQ(AppVars::gesamtbetrag, fareAtStop);
    ASSERT_TRUE(h.answer(kEndAddress));
    h.advance(500);
    ASSERT_TRUE(routeScreen());
    EXPECT_EQ(AppVars::routeArray[0]->gefahreneZeit(), 20);
    EXPECT_EQ(AppVars::routeArray[0]->gesamtbetrag(), fareAtStop);
}

TEST_F(TripRecording, AStartLookupThatNeverAnsweredLeavesTheStartsCoordinates) {
    const double lat = AppVars::letztlat, lon = AppVars::letztlon;
    ASSERT_TRUE(h.press(startBtn()));
    ASSERT_TRUE(h.failLookup());
    EXPECT_FALSE(t->startadresse);
    h.drive(0, 30);
    ASSERT_TRUE(h.press(startBtn()));
    ASSERT_TRUE(h.answer(kEndAddress));
    h.advance(500);
    ASSERT_TRUE(routeScreen());
    const RouteVO& r = *AppVars::routeArray[0];
    EXPECT_EQ(r.startadresse(), Lang::position + ": " + Formats::coordinates4(lat, lon));
    EXPECT_EQ(r.startletztlat(), lat);
    EXPECT_EQ(r.zieladresse(), kEndLines);  // the destination's answer fills only the destination
    EXPECT_NE(r.zielletzlat(), lat);
}

// The stop's answer may come after the driver has gone to another screen: the hidden
// taximeter screen still leads to the summary, which records the trip.
TEST_F(TripRecording, TheStopsAnswerAfterLeavingTheScreenStillRecordsTheTrip) {
    tripUntilStop(30);
    ASSERT_TRUE(h.press(*t->buttonbar_oben->limit_btn));
    h.advance(500);
    ASSERT_NE(h.screen(), t);
    ASSERT_TRUE(h.answer(kEndAddress));
    h.advance(500);
    ASSERT_TRUE(routeScreen());
    ASSERT_EQ(AppVars::routeArray.size(), 1u);
    EXPECT_EQ(AppVars::routeArray[0]->zieladresse(), kEndLines);
}

// After a stop the middle button resets; a break cannot run on a stopped trip.
TEST_F(TripRecording, AfterAStopTheMiddleButtonResetsAndNeverRestartsTheClock) {
    tripUntilStop(20);
    EXPECT_EQ(middleBtn().text(), Lang::reset);
    ASSERT_TRUE(h.press(middleBtn()));
    h.advance(500);
    EXPECT_TRUE(dialogs<Alert_OK>().empty());
    ASSERT_EQ(dialogs<Alert_Yes>().size(), 1u);
    ASSERT_TRUE(h.pressDialog(Lang::yes));
    h.advance(600);
    EXPECT_FALSE(AppVars::zeitzaehler->running());
    EXPECT_FALSE(AppVars::recording);
    EXPECT_EQ(meter(), (std::vector<std::string>{"0.00 Euro", "0.00 km", "00:00:00"}));
    // The reset has recorded the stopped trip first; its late answer records nothing more.
    ASSERT_EQ(AppVars::routeArray.size(), 1u);
    ASSERT_TRUE(h.answer(kEndAddress));
    h.advance(TripRecorder::kDestinationWaitMs);
    EXPECT_EQ(h.screen(), t);
    EXPECT_EQ(AppVars::routeArray.size(), 1u);
}

// A screen built while a trip runs shows Stop and can pause the trip; its stop asks for
// the destination only and the start keeps the first screen's answer.
TEST_F(TripRecording, AScreenBuiltDuringATripCarriesItOn) {
    ASSERT_TRUE(h.press(startBtn()));
    ASSERT_TRUE(h.press(*t->buttonbar_oben->limit_btn));
    h.advance(500);
    ASSERT_TRUE(h.answer(kStartAddress));  // the first screen hears it, hidden
    Main::ms->switchTo(ScreenKey::Taximeter_Screen);
    t = h.taxi();
    h.advance(500);
    EXPECT_EQ(startBtn().text(), Lang::stop);
    EXPECT_EQ(middleBtn().text(), Lang::_break);
    EXPECT_TRUE(indicator());
    h.drive(0, 10);
    ASSERT_TRUE(h.press(startBtn()));
    EXPECT_EQ(h.lookups(), 2u);
    ASSERT_TRUE(h.answer(kEndAddress));
    h.advance(500);
    ASSERT_TRUE(routeScreen());
    EXPECT_EQ(AppVars::routeArray[0]->startadresse(), kStartLines);
    EXPECT_EQ(AppVars::routeArray[0]->zieladresse(), kEndLines);
}

// A trip measures from where it starts, even when the last fix before it lay more than
// the jump limit away (a tunnel, a stale fix): the start moves the engine's reference.
TEST_F(TripRecording, ATripMeasuresFromItsStartAfterAJumpBeforeIt) {
    h.fix(5000, 0);  // 5 km away at once: a jump for the engine
    ASSERT_TRUE(h.press(startBtn()));
    h.drive(5000, 3, 60);  // three fixes 60 m apart
    EXPECT_NEAR(AppVars::strecke, 0.18, 0.01);
}

// An answer belongs to the trip that asked: a start answer that comes after the next
// trip has begun does not overwrite that trip's start.
TEST_F(TripRecording, ALateAnswerOfAnEarlierTripChangesNothing) {
    ASSERT_TRUE(h.press(startBtn()));
    const std::size_t firstStart = h.lookups() - 1;
    ASSERT_TRUE(h.press(middleBtn()));  // break ...
    h.advance(500);
    ASSERT_TRUE(h.pressDialog(Lang::ok));
    h.advance(600);
    ASSERT_TRUE(h.press(startBtn()));  // ... stop
    ASSERT_TRUE(h.answer(kEndAddress));
    h.advance(500);
    Main::ms->switchTo(ScreenKey::Taximeter_Screen);
    t = h.taxi();
    h.advance(500);
    ASSERT_TRUE(h.press(startBtn()));
    const auto secondStart = TripRecorder::get().trip()->startadresse();
    ASSERT_TRUE(h.app.fakes.web.answer(firstStart, support::TripHarness::answerXml("OK", "Late 1, Berlin")));
    EXPECT_EQ(TripRecorder::get().trip()->startadresse(), secondStart);
}

}  // namespace
