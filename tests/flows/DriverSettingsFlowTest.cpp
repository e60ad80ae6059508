// A driver's way through the settings, by presses only: the menu, the driver screen with
// a new name, the statistics, the language, and back to the meter.
#include <gtest/gtest.h>

#include "MyGraphics/MyLargeButton.hpp"
#include "MyGraphics/MyMediumButton.hpp"
#include "Screens/Driver_Screen.hpp"
#include "Screens/Language_Screen.hpp"
#include "Screens/Setting_Screen.hpp"
#include "Screens/Statistics_Screen.hpp"
#include "Screens/Taximeter_Screen.hpp"
#include "myFields/MyTextInput.hpp"
#include "app/ScreenFixture.hpp"

namespace {

struct DriverSettingsFlow : support::ScreenFixture {
    template <class S>
    std::shared_ptr<S> now() {
        auto s = std::dynamic_pointer_cast<S>(Main::ms->currentScreen());
        EXPECT_TRUE(s);
        return s;
    }
};

TEST_F(DriverSettingsFlow, NameStatisticsLanguageAndBack) {
    addRoutes(2);
    AppVars::routeArray[0]->drivername(std::string("Mirko Rossi"));  // the statistics count the named driver's
    auto menu = show<Setting_Screen>(ScreenKey::Setting_Screen);
    press(menu->buttons[0]);
    settle();

    auto driver = now<Driver_Screen>();
    press(driver->nameInput);
    app.time.stage.keyDown(rt::kEndKey);
    for (int i = 0; i < 7; ++i) app.time.stage.keyDown(rt::kBackspaceKey);
    app.time.stage.paste("Rossi");
    press(driver->statisticsButton);
    settle();

    auto statistics = now<Statistics_Screen>();
    EXPECT_EQ(statistics->driverButton->text(), "Mirko Rossi");
    EXPECT_EQ(statistics->routes, "1");
    press(statistics->backButton);
    settle();

    driver = now<Driver_Screen>();
    EXPECT_EQ(driver->nameInput->text(), "Mirko Rossi");
    press(driver->languageButton);
    settle();
    press(now<Language_Screen>()->buttons[2]);  // german

    driver = now<Driver_Screen>();
    EXPECT_EQ(title(), "Fahrer");
    EXPECT_EQ(driver->statisticsButton->text(), "Statistik - $");
    press(driver->backButton);
    settle();
    EXPECT_TRUE(now<Taximeter_Screen>());

    app.restart();  // ended without any further save
    EXPECT_EQ(AppVars::driver_name, "Mirko Rossi");
    EXPECT_EQ(AppVars::current_Language, "de");
}

}  // namespace
