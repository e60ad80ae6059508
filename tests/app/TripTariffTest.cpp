// A trip on the meter and its tariff plans: extras added while it runs, the plan it keeps
// whatever the settings become, the lines it is recorded with.
#include <gtest/gtest.h>

#include "MyGraphics/MyCounter.hpp"
#include "MyGraphics/MyTaxi_buttonbar_unten.hpp"
#include "MyGraphics/MyTextButton.hpp"
#include "Screens/Taximeter_Screen.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "eigeneKlasse/TripRecorder.hpp"
#include "myFields/MyTextfield.hpp"
#include "support/TripHarness.hpp"

namespace {

using Kind = FareLine::Kind;

struct TripTariff : ::testing::Test {
    support::TripHarness h;
    void SetUp() override {
        h.start();
        TariffPlan day;
        day.name = "Day";
        day.extras = {{"Luggage", 1.5}};
        TariffPlan airport;
        airport.name = "Airport";
        airport.flat = true;
        airport.flatPrice = 45;
        AppVars::tarifplaene = {day, airport};
        h.fix(0, 0);
        h.advance(500);
    }
    MyTextButton& startBtn() const { return *h.taxi()->buttonbar_unten->start_btn; }
};

// An extra shows on the meter at once and is in the checkpoint from then on, so that a
// trip killed now is recorded with it; the stop records it among the lines, which add up.
TEST_F(TripTariff, ExtrasShowAtOnceAndAreKeptThroughTheCheckpoint) {
    ASSERT_TRUE(h.press(startBtn()));
    h.drive(0, 30);
    const double before = AppVars::gesamtbetrag;
    TripRecorder::get().addToFare({Kind::Extra, "Luggage", "", 1, 1.5, 1.5});
    TripRecorder::get().addToFare({Kind::Tip, "", "", 1, 3.5, 3.5});
    EXPECT_DOUBLE_EQ(AppVars::gesamtbetrag, before + 5);
    EXPECT_EQ(h.taxi()->count->mypreis->text(), Formats::money(before + 5, "Euro"));
    ASSERT_TRUE(AppVars::laufendeFahrt);
    const auto& checkpointed = AppVars::laufendeFahrt->farelines();
    ASSERT_GE(checkpointed.size(), 2u);
    EXPECT_EQ(checkpointed[checkpointed.size() - 2].label, "Luggage");
    EXPECT_EQ(checkpointed.back().kind, Kind::Tip);

    ASSERT_TRUE(h.press(startBtn()));
    const auto route = TripRecorder::get().trip();
    ASSERT_TRUE(route);
    EXPECT_EQ(route->tariffname(), "Day");
    EXPECT_EQ(minorUnits(fareTotal(route->farelines(), "Euro"), "Euro"), minorUnits(route->gesamtbetrag(), "Euro"));
    EXPECT_EQ(fareLinesOf(*route), route->farelines());
}

// A trip that ends with the process is recorded from its checkpoint, at the fare its stop
// would have settled then: the checkpoint holds the minimum fare and the rounding step of
// its plan, so that its total is what its lines add up to.
TEST_F(TripTariff, ACheckpointHoldsTheFareAStopWouldSettle) {
    struct Case {
        const char* name;
        double minimum, roundingStep;
        double fare;  // checkpointed at 10 s of 8 m/s on 2.80 + 1.80/km + 24.00/h: 2.97 on the meter
    };
    for (const Case& c :
         {Case{"a minimum fare", 10, 0, 10}, Case{"a rounding step", 0, 0.5, 3}, Case{"neither", 0, 0, 2.97}}) {
        SCOPED_TRACE(c.name);
        AppVars::tarifplaene[0].minimum = c.minimum;
        AppVars::tarifplaene[0].roundingStep = c.roundingStep;
        AppVars::speicherSO();
        h.fix(0, 0);
        h.advance(500);
        ASSERT_TRUE(h.press(startBtn()));
        h.drive(0, 12);
        ASSERT_TRUE(AppVars::laufendeFahrt);
        const RouteVO& checkpointed = *AppVars::laufendeFahrt;
        EXPECT_EQ(minorUnits(checkpointed.gesamtbetrag(), "Euro"), minorUnits(c.fare, "Euro"));
        EXPECT_EQ(minorUnits(fareTotal(checkpointed.farelines(), "Euro"), "Euro"), minorUnits(c.fare, "Euro"));
        // The meter goes on showing the running fare.
        EXPECT_LT(AppVars::gesamtbetrag, 3.1);

        h.restart();
        ASSERT_FALSE(AppVars::routeArray.empty());
        const RouteVO& recovered = *AppVars::routeArray.front();
        EXPECT_EQ(minorUnits(recovered.gesamtbetrag(), "Euro"), minorUnits(c.fare, "Euro"));
        EXPECT_EQ(minorUnits(fareTotal(recovered.farelines(), "Euro"), "Euro"), minorUnits(c.fare, "Euro"));
        ASSERT_TRUE(h.pressDialog("ok"));
        h.advance(1000);
    }
}

// A change of the plans during a trip applies from the next one; no extra is taken while
// the meter stands idle.
TEST_F(TripTariff, TheRunningTripKeepsThePlansOfItsStart) {
    TripRecorder::get().addToFare({Kind::Extra, "Luggage", "", 1, 1.5, 1.5});
    EXPECT_EQ(AppVars::gesamtbetrag, 0);
    AppVars::tarifwahl = 1;
    ASSERT_TRUE(h.press(startBtn()));
    EXPECT_EQ(AppVars::gesamtbetrag, 45);
    AppVars::tarifplaene[1].flatPrice = 60;
    h.drive(0, 30);
    EXPECT_EQ(AppVars::gesamtbetrag, 45);
    ASSERT_TRUE(h.press(startBtn()));
    EXPECT_EQ(TripRecorder::get().trip()->tariffname(), "Airport");
    EXPECT_EQ(TripRecorder::get().trip()->farelines().front().kind, Kind::Flat);
}

}  // namespace
