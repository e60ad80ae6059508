#pragma once
// Sets the waiting price per hour and the free seconds, side by side, with one "Set".
// Emptied inputs count as 24 and 90.
#include <memory>

#include "Screens/Prices/PriceSetting_Screen.hpp"

class Waitingprice_Screen : public PriceSetting_Screen {
public:
    std::shared_ptr<MyTextInput> priceInput, secondsInput;
    std::shared_ptr<MyMediumButton> setButton;

protected:
    std::string title() const override;
    void build() override;
};
