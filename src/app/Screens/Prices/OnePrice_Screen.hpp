#pragma once
// A screen that sets one price: an input with the current price (two decimals), the
// currency line below it and "Set". An emptied input counts as 1.
#include <memory>
#include <string>

#include "Screens/Prices/PriceSetting_Screen.hpp"

class OnePrice_Screen : public PriceSetting_Screen {
public:
    std::shared_ptr<MyTextInput> input;
    std::shared_ptr<MyTextfield> currencyLine;
    std::shared_ptr<MyMediumButton> setButton;

protected:
    virtual double& price() const = 0;
    virtual std::string perWhat() const = 0;  // the currency line
    void build() override;
};
