// The settings menu and the language screen.
#include <gtest/gtest.h>

#include "Items/Alerts/Alert_Noti.hpp"
#include "Items/Alerts/Alert_Yes.hpp"
#include "Items/Notipic.hpp"
#include "MyGraphics/MyLargeButton.hpp"
#include "MyGraphics/MyMediumButton.hpp"
#include "Screens/Driver_Screen.hpp"
#include "Screens/Language_Screen.hpp"
#include "Screens/Overlays/Werbung_O_Screen.hpp"
#include "Screens/Setting_Screen.hpp"
#include "Screens/Taximeter_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/Settings.hpp"
#include "ScreenFixture.hpp"

namespace {

// Opens the settings menu and the language screen in a booted app, presses their controls where
// they are drawn and reads the result from the current screen, the last screen view, the dialog on
// top or the records of the fakes. Each call of menu() builds a new menu, so a test that changes
// the routes or positions has to call it again to see new labels. Choices that leave through the
// slide-out show their effect only after time has been advanced, while a chosen language takes
// effect at the press.
struct SettingsMenu : support::ScreenFixture {
    std::shared_ptr<Setting_Screen> menu() { return show<Setting_Screen>(ScreenKey::Setting_Screen); }
    std::vector<std::string> labels(const Setting_Screen& s) {
        std::vector<std::string> out;
        for (const auto& b : s.buttons) out.push_back(b->text());
        return out;
    }
};

TEST_F(SettingsMenu, LabelsCarryTheCountsAndTheMark) {
    // The second row shows that a single route, without any position, is enough for the mark on
    // the first button.
    const struct {
        int routes, positions;
        std::vector<std::string> labels;
    } cases[] = {
        {0, 0, {"Driver", "Routes - 0", "Positions - 0", "Units", "recommend", "evaluate"}},
        {1, 0, {"Driver - $", "Routes - 1", "Positions - 0", "Units", "recommend", "evaluate"}},
        {3, 12, {"Driver - $", "Routes - 3", "Positions - 12", "Units", "recommend", "evaluate"}},
    };
    for (const auto& c : cases) {
        // The arrays are static and keep the entries of the row before: uncleared, the third row
        // would show 1 + 3 = 4 routes.
        AppVars::routeArray.clear();
        AppVars::positionarr.clear();
        addRoutes(c.routes);
        addPositions(c.positions);
        auto s = menu();
        EXPECT_EQ(labels(*s), c.labels);
        EXPECT_EQ(title(), "Settings");
    }
    addRoutes(1);  // taken when built: a later change shows only on the next visit
    auto s = std::dynamic_pointer_cast<Setting_Screen>(Main::ms->currentScreen());
    EXPECT_EQ(s->buttons[1]->text(), "Routes - 3");
}

TEST_F(SettingsMenu, EachChoiceLeadsToItsScreenAfterTheSlideOut) {
    // With one route and one position stored, those two choices lead straight on instead of asking
    // first.
    addRoutes(1);
    addPositions(1);
    const struct {
        const char* name;
        std::vector<int> places;  // 0: the bottom button; pressed one after the other
        ScreenKey shown;
    } cases[] = {
        {"driver", {1}, ScreenKey::Driver_Screen},
        {"routes", {2}, ScreenKey::SavedRoutes_Screen},
        {"positions", {3}, ScreenKey::SavedPositions_Screen},
        {"units", {4}, ScreenKey::Units_Screen},
        {"back", {0}, ScreenKey::Taximeter_Screen},
        // during the slide-out: the later target in the menu's order stays
        {"units, then driver", {4, 1}, ScreenKey::Units_Screen},
        {"routes, then back", {2, 0}, ScreenKey::SavedRoutes_Screen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = menu();
        for (int place : c.places) {
            // The cast gives both branches one common pointer type. Places 1 to 4 stand for
            // buttons 0 to 3.
            press(place == 0 ? std::static_pointer_cast<rt::DisplayObject>(s->backButton) : s->buttons[place - 1]);
            // Even two presses use up only 200 ms, less than the slide-out of 0.5 s, so the menu
            // must still be the last view below.
            app.time.advance(100);
        }
        EXPECT_EQ(lastView(), "Setting_Screen");  // not before the slide-out has ended
        settle();
        EXPECT_EQ(lastView(), c.shown.str());
    }
}

// A second choice late in the slide-out starts it again: the switch comes 0.5 s after it.
TEST_F(SettingsMenu, ALaterChoiceStartsTheSlideOutAgain) {
    addRoutes(1);
    auto s = menu();
    press(s->buttons[3]);  // units
    // Counted from the first press, the second comes at 400 ms. The check at 800 ms lies beyond
    // the first slide-out's end at 500, and the one at 950 ms beyond the new end at 900.
    app.time.advance(400);
    press(s->buttons[0]);  // driver
    app.time.advance(400);
    EXPECT_EQ(lastView(), "Setting_Screen") << "the first slide-out's end no longer switches";
    app.time.advance(150);
    // Units was pressed first and still stays, because the menu's order of targets decides and not
    // the order of the presses.
    EXPECT_EQ(lastView(), "Units_Screen");
}

TEST_F(SettingsMenu, WithoutStoredRoutesOrPositionsTheMenuAsksFirst) {
    auto s = menu();
    press(s->buttons[1]);
    ASSERT_TRUE(dialog<Alert_Yes>());
    // The dialog shows its message in capitals, so the expected text is converted the same way.
    EXPECT_EQ(dialog<Alert_Yes>()->messageLabel()->text(), rt::toUpperUnicode(Lang::no_stored_routes));
    answer("no");
    EXPECT_EQ(Main::ms->currentScreen(), s);

    press(s->buttons[1]);
    // The dialog has to slide in before its button can be pressed where it is drawn.
    settle();
    // Pressed here and not through answer(), which settles after the press and would hide whether
    // the switch comes at once.
    press(support::findAll<Navibutton_Neu>(*dialog<Alert_Yes>())[0]);  // yes: at once, no slide-out
    EXPECT_TRUE(std::dynamic_pointer_cast<Taximeter_Screen>(Main::ms->currentScreen()));

    s = menu();
    press(s->buttons[2]);
    answer("yes");  // the position screen follows the slide-out, to store a first position
    EXPECT_EQ(lastView(), "Position_Screen");
}

TEST_F(SettingsMenu, RecommendSharesAndRateOpensTheStorePage) {
    auto s = menu();
    press(s->buttons[4]);
    ASSERT_EQ(app.fakes.share.shares.size(), 1u);
    EXPECT_EQ(app.fakes.share.shares[0].first, "Quentaro");
    EXPECT_EQ(app.fakes.share.shares[0].second, "Download on AppStore:\n" + Settings::downloadPage());
    ASSERT_EQ(app.fakes.analytics.events.size(), 1u);
    EXPECT_EQ(app.fakes.analytics.events[0],
              std::make_tuple(std::string("shareEvents"), std::string("share"), std::string("TaximeterText_Share")));

    // Without support for sharing the press must leave no trace: neither a second share nor a
    // second event, so both counts stay at 1.
    app.fakes.share.isSupported = false;
    press(s->buttons[4]);
    EXPECT_EQ(app.fakes.share.shares.size(), 1u);
    EXPECT_EQ(app.fakes.analytics.events.size(), 1u);

    press(s->buttons[5]);
    EXPECT_EQ(app.fakes.urls.opened, std::vector<std::string>{Settings::appUrl()});
    settle();
    EXPECT_EQ(Main::ms->currentScreen(), s);  // neither leaves the menu
}

TEST_F(SettingsMenu, TheBellOpensTheReminderSettingsOverTheMenu) {
    auto s = menu();
    press(s->bell);
    ASSERT_TRUE(dialog<Alert_Noti>());
    settle();
    EXPECT_EQ(Main::ms->currentScreen(), s);
    // Read once the dialog is open, so the difference covers the answer alone: ok saves exactly
    // once.
    const int writes = app.fakes.stores.writes;
    answer("ok");
    EXPECT_FALSE(dialog<Alert_Noti>());
    EXPECT_EQ(app.fakes.stores.writes, writes + 1);
    EXPECT_EQ(Main::ms->currentScreen(), s);
}

TEST_F(SettingsMenu, VersionReadsDownwardsAlongTheLeftEdge) {
    auto s = menu();
    EXPECT_EQ(s->versionLine->text(), "Version: 1.0.0");
    EXPECT_DOUBLE_EQ(s->versionLine->rotation(), 90);
    // The bounds in the parent include the rotation, so a line turned by 90 degrees is higher than
    // wide, and its right edge shows how close it keeps to the left side.
    const rt::Rect r = s->versionLine->boundsInParent();
    EXPECT_LT(r.x + r.w, 60);
    EXPECT_GT(r.h, r.w);
}

TEST_F(SettingsMenu, EveryLabelStaysInsideItsButtonInEveryLanguage) {
    // Four-digit counts make the labels for routes and positions longer than in everyday use.
    addRoutes(1000);
    addPositions(1000);
    for (const char* code : {"en", "de", "ru", "es", "it", "fr", "pt"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(Lang::setByCode(code));
        // The next line replaces this menu on the stage; the shared pointer keeps its buttons
        // readable for the loop below.
        auto s = menu();
        auto languages = show<Language_Screen>(ScreenKey::Language_Screen);
        std::vector<std::shared_ptr<MyMediumButton>> all(s->buttons.begin(), s->buttons.end());
        all.insert(all.end(), languages->buttons.begin(), languages->buttons.end());
        for (const auto& b : all) {
            // A long label may be drawn smaller to fit its button, so both limits are needed: the
            // width alone could be met by shrinking the text until it is unreadable.
            EXPECT_LE(b->label->textWidth(), MyMediumButton::kWidth) << b->text();
            EXPECT_GE(b->label->drawnFormat().size, 20) << b->text();
        }
    }
}

struct LanguageChoice : support::ScreenFixture {};

TEST_F(LanguageChoice, AChosenLanguageIsInForceAndSavedAtOnce) {
    // Null marks a language whose title is compared only with Lang::driver. Russian has to stay
    // last, as the check after the restart expects it.
    const struct {
        std::size_t button;
        const char* code;
        const char* driverTitle;
    } cases[] = {
        {0, "en", "Driver"}, {1, "es", nullptr}, {2, "de", "Fahrer"}, {3, "it", nullptr},
        {4, "fr", nullptr},  {5, "pt", nullptr}, {6, "ru", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto s = show<Language_Screen>(ScreenKey::Language_Screen);
        press(s->buttons[c.button]);
        EXPECT_TRUE(std::dynamic_pointer_cast<Driver_Screen>(Main::ms->currentScreen()));  // at once
        EXPECT_EQ(AppVars::current_Language, c.code);
        EXPECT_EQ(storedField("current_Language"), rt::Value(c.code));
        EXPECT_EQ(title(), Lang::driver);
        if (c.driverTitle) {
            EXPECT_EQ(title(), c.driverTitle);
        }
        EXPECT_EQ(Main::ms->werbung_O_Screen->nameLabel()->text(), Lang::appname_pro);
        settle();
    }
    // The new start takes the language from the stored record, so finding the last row's choice
    // proves that the press itself saved it.
    app.restart();  // no other save in between
    EXPECT_EQ(AppVars::current_Language, "ru");
}

TEST_F(LanguageChoice, BackLeavesTheLanguageAsItWas) {
    auto s = show<Language_Screen>(ScreenKey::Language_Screen);
    // Taken before the press: going back must write nothing, not even the unchanged language.
    const int writes = app.fakes.stores.writes;
    press(s->backButton);
    EXPECT_TRUE(std::dynamic_pointer_cast<Driver_Screen>(Main::ms->currentScreen()));
    EXPECT_EQ(AppVars::current_Language, "en");
    EXPECT_EQ(app.fakes.stores.writes, writes);
}

}  // namespace
