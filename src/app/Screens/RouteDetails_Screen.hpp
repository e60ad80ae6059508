#pragma once
// One stored route (AppVars::routevo, chosen in the saved routes list): start and end
// times, both addresses and the route's own figures; the receipt, and a save button
// beside each address that stores it as a position and opens the saved positions.
// The bar's middle button shows the trip's path in place of the addresses (and back): its
// trace is read only then, with a GPX button that hands the path out as a file.
#include <memory>

#include "Screens/BaseScreen.hpp"

class MyCounter;
class MyRouteDetails_buttonbar;
class MyTraceView;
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
    std::shared_ptr<MyTraceView> traceView;  // null until the path is first shown
    std::shared_ptr<MySmallButton> gpxButton;

    // Shows the path in place of the addresses, or the addresses again.
    void toggleTrace();
    bool showsTrace() const;

protected:
    std::string title() const override;
    void build() override;

private:
    void savePosition(bool start);
    void exportGpx();
};
