#pragma once
// One tariff plan: its name and prices, VAT, minimum fare, rounding step and flat fare,
// whether waiting is charged only when slow (with the cross-over speed shown), the days
// and hours it takes over by itself ("22:00-06:00"; empty: chosen by hand only) and its
// extras. "Set" takes every value or, where one is refused, none and says why.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "Screens/BaseScreen.hpp"
#include "eigeneKlasse/TariffPlan.hpp"

class MyTextInput;
class MyTextfield;
class MySmallButton;
class MyLargeButton;

class TariffPlan_Screen : public BaseScreen {
public:
    static constexpr std::size_t kExtraRows = 3;
    enum Field { Name, Base, PerUnit, PerHour, FreeSeconds, Vat, Minimum, Step, Flat, kFields };
    std::array<std::shared_ptr<MyTextInput>, kFields> inputs;
    std::array<std::shared_ptr<MyTextfield>, kFields> labels;
    std::shared_ptr<MySmallButton> slowButton;
    std::shared_ptr<MyTextfield> slowLabel;
    std::shared_ptr<MyTextInput> hoursInput;
    std::array<std::shared_ptr<MySmallButton>, 7> dayButtons;
    std::array<std::shared_ptr<MyTextInput>, kExtraRows> extraNames, extraPrices;
    std::shared_ptr<MyLargeButton> setButton;

    // "22:00-06:00" as from and to minutes; nullopt for text that is no such span.
    static std::optional<std::pair<int, int>> readHours(const std::string& text);

    TariffPlan_Screen();

protected:
    std::string title() const override;
    void build() override;

private:
    void take();
    void refuse(const std::string& message);
    TariffPlan shown_;  // the plan as the screen shows it, the toggles included
};
