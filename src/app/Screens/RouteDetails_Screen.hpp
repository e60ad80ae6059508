#pragma once
// One stored route (AppVars::routevo, chosen in the saved routes list): start and end
// times, both addresses and the route's own figures; the receipt, and a save button
// beside each address that stores it as a position and opens the saved positions.
#include <memory>

#include "Screens/BaseScreen.hpp"

class MyCounter;
class MyRouteDetails_buttonbar;
class MySmallButton;
class ReceiptChoices;
class MyTextfield;
class RouteVO;

class RouteDetails_Screen : public BaseScreen {
public:
    RouteDetails_Screen();

    std::shared_ptr<RouteVO> route;
    std::shared_ptr<MyTextfield> startDate, destinationDate;
    std::shared_ptr<MyCounter> startDisplay, destinationDisplay, figures;
    std::shared_ptr<MySmallButton> saveStart, saveDestination;
    std::shared_ptr<MyRouteDetails_buttonbar> buttonbar;
    std::shared_ptr<ReceiptChoices> choices;

protected:
    std::string title() const override;
    void build() override;

private:
    void savePosition(bool start);
};
