#pragma once
// The price settings menu: the five parts of the first tariff and the tariff plans, each
// with a "Set" button that opens its setting screen, and a button back to the settings menu.
#include <array>
#include <memory>

#include "Screens/BaseScreen.hpp"

class MySmallButton;
class MyLargeButton;
class MyTextfield;

class Units_Screen : public BaseScreen {
public:
    static constexpr std::size_t kSections = 6;
    // Currency, distance unit, base price, price per unit, waiting price and free seconds,
    // the tariff plans.
    std::array<std::shared_ptr<MySmallButton>, kSections> setButtons;
    std::array<std::shared_ptr<MyTextfield>, kSections> labels, values;
    std::shared_ptr<MyLargeButton> backButton;

    Units_Screen();

protected:
    std::string title() const override;
    void build() override;
};
