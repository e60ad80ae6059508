#pragma once
// The route summary, shown once after each recorded trip: its build makes the route
// record of the trip just stopped, puts it first among the stored routes and saves;
// then it shows both addresses and the trip's figures, and offers the receipt.
#include <memory>

#include "Screens/BaseScreen.hpp"

class MyCounter;
class MyRoute_buttonbar;
class MyTextfield;
class RouteVO;

class Route_Screen : public BaseScreen {
public:
    Route_Screen();

    // The record of the trip as it stands now: trip positions, tariff, figures, driver.
    static std::shared_ptr<RouteVO> recordTrip();

    std::shared_ptr<RouteVO> route;  // the record this build made
    std::shared_ptr<MyCounter> startDisplay, destinationDisplay, figures;
    std::shared_ptr<MyRoute_buttonbar> buttonbar;

protected:
    std::string title() const override;
    void build() override;
};
