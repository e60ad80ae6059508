#pragma once
// Chooses the currency word shown after every amount: Dollar, Euro, or the driver's own
// text (taken exactly as typed; an empty or blank input is no choice).
#include <memory>

#include "Screens/Prices/PriceSetting_Screen.hpp"

class Currency_Screen : public PriceSetting_Screen {
public:
    std::shared_ptr<MyTextInput> input;
    std::shared_ptr<MyMediumButton> ownButton, dollarButton, euroButton;

protected:
    std::string title() const override;
    void build() override;
};
