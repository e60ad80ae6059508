#include "Screens/Prices/Unit_Screen.hpp"

#include "MyGraphics/MyMediumButton.hpp"
#include "Screens/Limit_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"

std::string Unit_Screen::title() const { return Lang::units; }

void Unit_Screen::build() {
    kmButton = mediumButton("km", 120, 300);
    milesButton = mediumButton("miles", 120, 400);
    addChild(kmButton);
    addChild(milesButton);
    auto choose = [this](const char* unit, const char* speedUnit) {
        confirm([=] {
            // The limit means the same speed in the new unit, as near as its steps allow.
            if (AppVars::unit != unit)
                AppVars::speed_limit = Limit_Screen::converted(
                    AppVars::speed_limit,
                    std::string(unit) == "miles" ? AppVars::kilometerinmeilen : 1 / AppVars::kilometerinmeilen);
            AppVars::unit = unit;
            AppVars::maseinheitgesch = speedUnit;
            // The speed, the odometer and the fare of a running trip in the new unit at
            // once, not at the next position update, which may be long in coming: the
            // meter and a route recorded before then would give the old unit's figures
            // the new unit's name.
            AppVars::rechneMasEinheit();
        });
    };
    onPress(*kmButton, [choose] { choose("km", "km/h"); });
    onPress(*milesButton, [choose] { choose("miles", "mph"); });

    addSlide(kmButton, Axis::X, -480);
    addSlide(milesButton, Axis::X, 480);
    addTariffNote();
}
