#pragma once
// The route summary, shown once after each recorded trip: both addresses and the trip's
// figures, and the receipt.
#include <memory>

#include "Screens/BaseScreen.hpp"

class MyCounter;
class MyRoute_buttonbar;
class MyTextfield;
class ReceiptChoices;
class RouteVO;

class Route_Screen : public BaseScreen {
public:
    Route_Screen();

    std::shared_ptr<RouteVO> route;  // the record shown
    std::shared_ptr<MyCounter> startDisplay, destinationDisplay, figures;
    std::shared_ptr<MyRoute_buttonbar> buttonbar;
    std::shared_ptr<ReceiptChoices> choices;
    static constexpr double kChoicesY = 215;  // the start address's lower strip

protected:
    std::string title() const override;
    void build() override;
};
