// The GPS state the driver sees in the status bar: no fix, a fix with its accuracy, a
// fix that has gone stale; and a running trip without a fix for 30 s warns once, with the
// sound and a status text, and goes on.
#include <gtest/gtest.h>

#include "Main.hpp"
#include "MyGraphics/MyGpsMark.hpp"
#include "MyGraphics/MyTaxi_buttonbar_unten.hpp"
#include "MyGraphics/MyTextButton.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Overlays/Status_Screen.hpp"
#include "Screens/Taximeter_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/GpsWatch.hpp"
#include "eigeneKlasse/Zeitcounter.hpp"
#include "myFields/MyTextfield.hpp"
#include "support/TripHarness.hpp"

namespace {

struct GpsState : ::testing::Test {
    support::TripHarness h;
    void SetUp() override { h.start(); }
    MyGpsMark& mark() const { return *Main::ms->status_Screen->gpsMark(); }
    std::size_t warnings() const { return h.app.fakes.sound.plays.size(); }
    void startTrip() {
        h.fix(0, 0);
        h.advance(100);
        ASSERT_TRUE(h.press(*h.taxi()->buttonbar_unten->start_btn));
        ASSERT_TRUE(h.answer("Unter den Linden 1, 10117 Berlin, Germany"));
    }
};

TEST_F(GpsState, TheMarkShowsNoFixAFixWithItsAccuracyAndAStaleOne) {
    EXPECT_FALSE(mark().hasFix());
    EXPECT_EQ(mark().accuracy()->text(), "-");
    EXPECT_EQ(mark().label()->fontcolor(), AppVars::red);

    h.fix(0, 0, 8, 4.5);
    h.advance(50);
    EXPECT_TRUE(mark().hasFix());
    EXPECT_EQ(mark().accuracy()->text(), "\u00B15 m");
    EXPECT_EQ(mark().label()->fontcolor(), AppVars::green);
    EXPECT_EQ(mark().accuracy()->fontcolor(), AppVars::green);

    h.fix(10, 0, 8, 60);  // beyond the meter's accuracy limit: no fix for it either
    h.advance(GpsWatch::kFreshMs - 100);
    EXPECT_TRUE(mark().hasFix());
    h.advance(200);
    EXPECT_FALSE(mark().hasFix());
    EXPECT_EQ(mark().accuracy()->text(), "-");
    EXPECT_EQ(mark().label()->fontcolor(), AppVars::red);

    Lang::setrussian();
    h.fix(20, 0, 8, 12);
    h.advance(50);
    EXPECT_EQ(mark().accuracy()->text(), "\u00B112 \u043C");
}

TEST_F(GpsState, ARunningTripWithoutAFixFor30sWarnsOnceAndGoesOn) {
    startTrip();
    const std::string title = h.title();
    h.drive(0, 40);  // a fix every second: no warning however long
    EXPECT_EQ(warnings(), 0u);
    h.fix(400, 0);
    h.advance(50);
    const int clockAtSilence = AppVars::zeitzaehler->vergangeneSekunden();
    h.advance(GpsWatch::kSilentTripSeconds * 1000 - 100);
    EXPECT_EQ(warnings(), 0u);
    EXPECT_NE(h.title(), Lang::gps_lost);
    h.advance(1200);
    ASSERT_EQ(warnings(), 1u);
    EXPECT_EQ(h.app.fakes.sound.plays[0], AppVars::kWarningSound);
    EXPECT_EQ(h.title(), Lang::gps_lost);
    h.advance(60000);
    EXPECT_EQ(warnings(), 1u);  // once for this silence
    EXPECT_TRUE(AppVars::recording);
    EXPECT_GE(AppVars::zeitzaehler->vergangeneSekunden(), clockAtSilence + 90);  // the trip goes on

    h.fix(100, 0);  // the fix is back: the text goes, the warning is armed again
    h.advance(50);
    EXPECT_EQ(h.title(), title);
    h.advance(GpsWatch::kSilentTripSeconds * 1000 + 1100);
    EXPECT_EQ(warnings(), 2u);
}

TEST_F(GpsState, WithoutARunningTripThereIsNoWarning) {
    h.fix(0, 0);
    h.advance(120000);
    EXPECT_EQ(warnings(), 0u);
    EXPECT_FALSE(mark().hasFix());
}

}  // namespace
