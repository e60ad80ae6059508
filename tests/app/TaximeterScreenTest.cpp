// The taximeter screen as the driver sees it: the meter, the signs, the speed toggle,
// the over-limit switch and where its buttons lead.
#include <gtest/gtest.h>

#include "MyGraphics/MyCounter.hpp"
#include "MyGraphics/MySpeedSchild.hpp"
#include "MyGraphics/MyTaxi_buttonbar_oben.hpp"
#include "MyGraphics/MyTaxi_buttonbar_unten.hpp"
#include "MyGraphics/MyTaxischild.hpp"
#include "MyGraphics/MyTextButton.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Taximeter_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "myFields/MyTextfield.hpp"
#include "support/TreeHelpers.hpp"
#include "support/TripHarness.hpp"

namespace {

// Runs the taximeter screen on a simulated clock with position fixes fed in by hand, and reads
// back texts, colours and positions. A fix takes effect once the clock is advanced: a short step
// lets a frame pick up the speed, a longer one lets a slide finish. The limit and the choice of
// sign live in AppVars, outside the screen, so they carry over when it is replaced. The fixture's
// screen pointer does not follow such a change and has to be fetched again after a switch back.
struct TaximeterScreen : ::testing::Test {
    support::TripHarness h;
    std::shared_ptr<Taximeter_Screen> t;
    void start() {
        h.start();
        t = h.taxi();
        h.advance(500);  // slid in
    }
    // Visibility alone is not enough: the two signs trade places by sliding, and the one put away
    // rests at x -480, so the sign must also have arrived at 0.
    bool speedSignShown() const { return support::isShown(*t->mySpeedSchild) && t->mySpeedSchild->x() == 0; }
    bool taxiSignShown() const { return support::isShown(*t->mytaxischild) && t->mytaxischild->x() == 0; }
    // Price, distance and time as copied strings, so a reading taken earlier can be compared with
    // a later one.
    std::vector<std::string> meter() const {
        return {t->count->mypreis->text(), t->count->mydistance->text(), t->count->mytime->text()};
    }
};

TEST_F(TaximeterScreen, FirstStartShowsTheTaxiSignAndAZeroMeter) {
    start();
    EXPECT_TRUE(taxiSignShown());
    EXPECT_FALSE(support::isShown(*t->mySpeedSchild));
    EXPECT_EQ(t->buttonbar_oben->speed_btn->label->fontcolor(), AppVars::white);
    EXPECT_EQ(t->buttonbar_oben->limit_btn->label->fontcolor(), AppVars::white);
    EXPECT_EQ(meter(), (std::vector<std::string>{"0.00 Euro", "0.00 km", "00:00:00"}));
    EXPECT_EQ(t->count->mypreis->fontcolor(), AppVars::red);
    EXPECT_EQ(t->count->mypreis->fontsize(), 60);
    EXPECT_TRUE(support::isShown(*t->count->mypreis));
    // The address field already holds its waiting text but stays hidden.
    EXPECT_FALSE(support::isShown(*t->count->adresse_tf));
    EXPECT_EQ(t->count->adresse_tf->text(), "waiting for GPS..");
    EXPECT_EQ(t->buttonbar_unten->start_btn->text(), Lang::start);
    EXPECT_EQ(t->buttonbar_unten->reset_btn->text(), Lang::reset);
    EXPECT_EQ(t->nametf->text(), AppVars::driver_name);
    EXPECT_EQ(h.title(), Lang::appname);
}

TEST_F(TaximeterScreen, AnActiveLimitShowsInRedOnTheLimitButtonAndTheSign) {
    h.start();
    AppVars::is_speed_limit = true;
    AppVars::speed_limit = 50;
    // Switched to after the limit is set, so the test sees what the screen shows on opening, with
    // no frame advanced in between.
    Main::ms->switchTo(ScreenKey::Taximeter_Screen);
    t = h.taxi();
    EXPECT_EQ(t->buttonbar_oben->limit_btn->label->fontcolor(), AppVars::red);
    EXPECT_TRUE(t->mySpeedSchild->mylimit->visible());
    EXPECT_EQ(t->mySpeedSchild->mylimit->text(), "50");
    EXPECT_EQ(t->mySpeedSchild->mylimit->fontcolor(), AppVars::red);
}

TEST_F(TaximeterScreen, TheSpeedButtonSwapsTheSignsBothWays) {
    start();
    ASSERT_TRUE(h.press(*t->buttonbar_oben->speed_btn));
    // Long enough for the slide to end; the position checks need both signs at rest.
    h.advance(300);
    EXPECT_TRUE(speedSignShown());
    EXPECT_EQ(t->mytaxischild->x(), -480);
    EXPECT_TRUE(AppVars::speedschild_shown);
    EXPECT_EQ(t->buttonbar_oben->speed_btn->label->fontcolor(), AppVars::green);

    ASSERT_TRUE(h.press(*t->buttonbar_oben->speed_btn));
    h.advance(300);
    EXPECT_TRUE(taxiSignShown());
    EXPECT_EQ(t->mySpeedSchild->x(), -480);
    EXPECT_FALSE(AppVars::speedschild_shown);
    EXPECT_EQ(t->buttonbar_oben->speed_btn->label->fontcolor(), AppVars::white);
}

// Every frame writes the speed in the chosen unit, red above an active limit.
TEST_F(TaximeterScreen, EachFrameShowsTheSpeedAndItsUnit) {
    start();
    AppVars::is_speed_limit = true;
    AppVars::speed_limit = 50;
    struct Case {
        double ms;
        const char* speed;
        rt::Color color;
    };
    // Metres per second times 3.6: 10 gives 36, 15 gives 54, and 13.2 gives 47.52, shown as 48.
    // The last case follows a red one, so it also proves that the colour goes back to black below
    // the limit of 50.
    const Case cases[] = {{10, "36", AppVars::black}, {15, "54", AppVars::red}, {13.2, "48", AppVars::black}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        // The position stays the same in all cases, so the speed shown comes from the fix and not
        // from distance covered.
        h.fix(0, 0, c.ms);
        h.advance(20);
        EXPECT_EQ(t->mySpeedSchild->mySpeed->text(), c.speed);
        EXPECT_EQ(t->mySpeedSchild->mySpeed->fontcolor(), c.color);
        EXPECT_EQ(t->mySpeedSchild->mySpeed->fontsize(), 150);
        EXPECT_TRUE(t->mySpeedSchild->mySpeed->bold());
        EXPECT_EQ(t->mySpeedSchild->myMaseinheit->text(), "km/h");
    }
}

// Above the limit the speed sign comes once per excursion; a driver who goes back to
// the taxi sign keeps it until the speed has come down and gone above again. On another
// screen the choice is kept for the next taximeter screen.
TEST_F(TaximeterScreen, OverTheLimitTheSpeedSignComesOncePerExcursion) {
    start();
    AppVars::is_speed_limit = true;
    AppVars::speed_limit = 50;
    h.fix(0, 0, 15);  // 54 km/h
    // One step for a frame to notice the speed, then one for the slide it sets off.
    h.advance(20);
    h.advance(300);
    EXPECT_TRUE(speedSignShown());

    ASSERT_TRUE(h.press(*t->buttonbar_oben->speed_btn));
    // 57.6 km/h, still the same excursion: the sign the driver has just put away must not return.
    h.fix(0, 0, 16);
    h.advance(400);
    EXPECT_TRUE(taxiSignShown());

    // The margin ends at 47.5 km/h and 13 m/s is 46.8, so this fix ends the excursion and the next
    // one above 50 counts as new.
    h.fix(0, 0, 13);  // 47 km/h: below the limit minus 5 %
    h.advance(20);
    ASSERT_TRUE(h.press(*t->buttonbar_oben->position_btn()));
    h.advance(500);
    // Makes sure the taximeter screen is really gone, so the flag checked below was set while
    // another screen was showing.
    ASSERT_NE(h.screen(), t);
    h.fix(0, 0, 15);
    h.advance(20);
    EXPECT_TRUE(AppVars::speedschild_shown);
    Main::ms->switchTo(ScreenKey::Taximeter_Screen);
    // The old pointer still names the screen that was left.
    t = h.taxi();
    h.advance(500);
    EXPECT_TRUE(speedSignShown());
    EXPECT_FALSE(support::isShown(*t->mytaxischild));
    EXPECT_EQ(t->buttonbar_oben->speed_btn->label->fontcolor(), AppVars::green);
}

TEST_F(TaximeterScreen, TheMeterStandsStillWithoutATripWhileTheCarMoves) {
    start();
    const auto before = meter();
    h.drive(0, 20);
    // The car's own distance has grown, so the unchanged meter is not merely the result of a drive
    // that had no effect.
    EXPECT_GT(AppVars::strecke, 0.1);
    EXPECT_EQ(meter(), before);
}

// The settings, limit and position buttons lead away in the screen's order of targets;
// the speed toggle during the slide-out does not hold the screen back.
TEST_F(TaximeterScreen, NavigationFollowsTheFlagOrderAlsoWithATogglePressedMeanwhile) {
    start();
    // A reference, so it sees the views added later; the count taken next cuts off those from the
    // start.
    const auto& views = h.app.fakes.analytics.screenViews;
    const std::size_t before = views.size();
    ASSERT_TRUE(h.press(*t->buttonbar_oben->limit_btn));
    h.advance(100);
    ASSERT_TRUE(h.press(*t->buttonbar_oben->speed_btn));
    h.advance(100);
    ASSERT_TRUE(h.press(*t->buttonbar_unten->button("on_Setting_Click")));
    h.advance(250);
    // 450 ms after the first press the screen is still there, and by 550 ms it has gone, although
    // the speed button was pressed at 100 ms and the settings button at 200 ms.
    EXPECT_EQ(h.screen(), t);
    h.advance(100);
    EXPECT_NE(h.screen(), t);
    const std::vector<std::string> switched(views.begin() + static_cast<long>(before), views.end());
    // Settings comes first although the limit button was pressed first: the order of the targets
    // decides, not that of the presses.
    EXPECT_EQ(switched, (std::vector<std::string>{AppVars::Application_name + " Setting_Screen",
                                                  AppVars::Application_name + " Limit_Screen"}));
}

}  // namespace
