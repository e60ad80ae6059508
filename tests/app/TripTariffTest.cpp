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
