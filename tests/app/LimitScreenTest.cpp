// The speed limit screen: steps, activation, the audio toggle and the save on leaving.
#include <gtest/gtest.h>

#include "MyGraphics/MyMediumButton.hpp"
#include "Screens/Limit_Screen.hpp"
#include "Screens/Prices/Unit_Screen.hpp"
#include "Screens/Taximeter_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "myFields/MyTextfield.hpp"
#include "ScreenFixture.hpp"

namespace {

struct LimitScreen : support::ScreenFixture {
    void SetUp() override {
        ScreenFixture::SetUp();
        AppVars::gwarnungakust = false;  // a stored record without it has it on
    }
    std::shared_ptr<Limit_Screen> open() { return show<Limit_Screen>(ScreenKey::Limit_Screen); }
};

TEST_F(LimitScreen, StepsOfTenBetweenTenAnd210AndEveryStepActivates) {
    const struct {
        double from;
        bool active;
        const char* presses;  // + - a(ctivate)
        double to;
        bool activeAfter;
    } cases[] = {
        {50, false, "+", 60, true},    {200, false, "+", 210, true},
        {200, false, "++", 210, true}, {10, false, "-", 10, true},  // cannot go lower, but activates
        {210, true, "a+", 210, true},                               // inactive at the top: plus still activates
        {50, false, "aa", 50, false},                               // activate twice: as before
        {50, true, "a", 50, false},    {20, false, "---+", 20, true},
        {300, false, "-", 210, true},  // a stored limit out of the range comes back into it
        {-40, false, "+", 10, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + c.presses);
        AppVars::speed_limit = c.from;
        AppVars::is_speed_limit = c.active;
        auto s = open();
        for (const char* p = c.presses; *p; ++p)
            press(*p == '+' ? s->plusButton : *p == '-' ? s->minusButton : s->activateButton);
        EXPECT_EQ(AppVars::speed_limit, c.to);
        EXPECT_EQ(AppVars::is_speed_limit, c.activeAfter);
        EXPECT_EQ(s->value->text(), std::to_string(static_cast<int>(c.to)));
        EXPECT_EQ(s->value->fontcolor(), c.activeAfter ? AppVars::red : AppVars::black);
        EXPECT_EQ(s->activateButton->text(), c.activeAfter ? "ON" : "OFF");
        EXPECT_EQ(s->activateButton->label->fontcolor(), c.activeAfter ? AppVars::red : AppVars::white);
    }
}

TEST_F(LimitScreen, AudioTogglesOnItsOwn) {
    auto s = open();
    EXPECT_EQ(s->audioButton->text(), "Audio OFF");
    press(s->audioButton);
    EXPECT_TRUE(AppVars::gwarnungakust);
    EXPECT_EQ(s->audioButton->text(), "Audio ON");
    EXPECT_EQ(s->audioButton->label->fontcolor(), AppVars::yellow);
    EXPECT_FALSE(AppVars::is_speed_limit);
    press(s->audioButton);
    EXPECT_FALSE(AppVars::gwarnungakust);
    EXPECT_EQ(s->audioButton->label->fontcolor(), AppVars::white);
}

TEST_F(LimitScreen, EveryLabelStaysInsideItsButtonInEveryLanguageAndState) {
    for (const char* code : {"en", "de", "ru", "es", "it", "fr", "pt"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(Lang::setByCode(code));
        AppVars::is_speed_limit = AppVars::gwarnungakust = false;
        auto s = open();
        // as built, then with the labels changed by presses: on, off again
        for (int presses = 0; presses < 3; ++presses) {
            for (const auto& b : {s->activateButton, s->audioButton}) {
                EXPECT_LE(b->label->textWidth(), MyMediumButton::kWidth) << b->text();
                EXPECT_GE(b->label->drawnFormat().size, 20) << b->text();
                EXPECT_NEAR(b->label->y() + b->label->fontsize() / 2.0, 20, 1) << b->text();  // centred as at full size
            }
            press(s->activateButton);
            press(s->audioButton);
        }
    }
}

TEST_F(LimitScreen, SavedOnceTheTaximeterHasTakenItsPlace) {
    auto s = open();
    press(s->plusButton);
    press(s->audioButton);
    const int writes = app.fakes.stores.writes;
    press(s->backButton);
    app.time.advance(200);
    press(s->plusButton);      // still live while sliding out
    press(s->activateButton);  // no longer
    press(s->backButton);
    EXPECT_EQ(app.fakes.stores.writes, writes);
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<Taximeter_Screen>(Main::ms->currentScreen()));
    EXPECT_EQ(app.fakes.stores.writes, writes + 1);
    EXPECT_EQ(storedField("speed_limit"), rt::Value(70.0));
    EXPECT_EQ(storedField("is_speed_limit"), rt::Value(true));
    EXPECT_EQ(storedField("gwarnungakust"), rt::Value(true));

    app.restart();
    EXPECT_EQ(AppVars::speed_limit, 70);
    EXPECT_TRUE(AppVars::is_speed_limit);
    EXPECT_TRUE(AppVars::gwarnungakust);
}

TEST_F(LimitScreen, AnEndedAppSavesNothingFromTheScreen) {
    auto s = open();
    press(s->plusButton);
    app.restart();  // ended by the platform while the screen shows
    EXPECT_EQ(AppVars::speed_limit, 50);
}

TEST_F(LimitScreen, AStoredLimitThatIsNoNumberStepsFromTheDefault) {
    AppVars::speed_limit = std::nan("");
    auto s = open();
    EXPECT_EQ(s->value->text(), "0");
    press(s->plusButton);
    EXPECT_EQ(AppVars::speed_limit, 60);
}

// The limit is a speed in the display unit: the screen names the unit, and a change of
// unit keeps the speed, as near as the steps of 10 allow.
TEST_F(LimitScreen, ShowsItsUnitAndAUnitChangeConvertsTheLimitToTheNearestStep) {
    const struct {
        const char* from;  // the unit before
        double limit;
        const char* chosen;
        double after;
        const char* shown;
    } cases[] = {
        {"km", 50, "miles", 30, "mph"},     // 31.07 mph
        {"miles", 50, "km", 80, "km/h"},    // 80.47 km/h
        {"km", 210, "miles", 130, "mph"},   // 130.49
        {"miles", 210, "km", 210, "km/h"},  // 338: the highest step
        {"km", 10, "miles", 10, "mph"},     // 6.2: the lowest step
        {"km", 50, "km", 50, "km/h"},       // the same unit again: unchanged
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + std::to_string(c.limit) + " to " + c.chosen);
        AppVars::unit = c.from;
        AppVars::maseinheitgesch = std::string(c.from) == "km" ? "km/h" : "mph";
        AppVars::speed_limit = c.limit;
        auto units = show<Unit_Screen>(ScreenKey::Unit_Screen);
        press(std::string(c.chosen) == "km" ? units->kmButton : units->milesButton);
        settle();
        EXPECT_EQ(AppVars::speed_limit, c.after);
        auto s = open();
        EXPECT_EQ(s->value->text(), std::to_string(static_cast<int>(c.after)));
        EXPECT_EQ(s->unit->text(), c.shown);
        EXPECT_TRUE(support::isShown(*s->unit));
    }
}

}  // namespace
