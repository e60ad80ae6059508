#pragma once
// The running trip's extras: a button for each extra of the plan it runs on, which adds it
// to the fare at once; a free amount, typed as prices are ("3,50"), added as a tip or taken
// off as a discount; and back. A press that adds something answers the dialog; an amount
// that is no price is named in the dialog, which stays for the correction.
#include <memory>
#include <vector>

#include "Items/Alerts/Alert_Base.hpp"
#include "eigeneKlasse/FareLines.hpp"

class MyTextInput;
class MyMediumButton;

class Alert_Extras : public Alert_Base {
public:
    Alert_Extras();

    std::vector<std::shared_ptr<MyMediumButton>> extraButtons;
    std::shared_ptr<MyTextInput> amountInput;
    std::shared_ptr<Navibutton_Neu> tipButton, discountButton, backButton;

protected:
    void buildButtons() override;
    int messageSize() const override { return 24; }
    bool upperCaseMessage() const override { return false; }

private:
    void addFree(FareLine::Kind kind);
};
