#pragma once
// Chooses the distance unit, and with it the speed unit: km with km/h, miles with mph.
#include <memory>

#include "Screens/Prices/PriceSetting_Screen.hpp"

class Unit_Screen : public PriceSetting_Screen {
public:
    std::shared_ptr<MyMediumButton> kmButton, milesButton;

protected:
    std::string title() const override;
    void build() override;
};
