#pragma once
// The main screen: the meter display, the driver's name and picture, the speed or taxi
// sign, and the two bars. It shows the trip (TripRecorder) and sends it the driver's
// presses: start and stop, break and reset.
#include <memory>

#include "Screens/BaseScreen.hpp"
#include "runtime/Clock.hpp"

class MyCounter;
class MySpeedSchild;
class MyTaxischild;
class MyTaxi_buttonbar_oben;
class MyTaxi_buttonbar_unten;
class MyTextfield;
class MyMediumButton;

class Taximeter_Screen : public BaseScreen {
public:
    static constexpr double kAddressShownMs = 5000;

    Taximeter_Screen();
    ~Taximeter_Screen() override;

    std::shared_ptr<MyCounter> count;
    std::shared_ptr<MyTextfield> nametf;
    std::shared_ptr<rt::Container> imageholder;
    std::shared_ptr<MySpeedSchild> mySpeedSchild;
    std::shared_ptr<MyTaxischild> mytaxischild;
    std::shared_ptr<MyTaxi_buttonbar_oben> buttonbar_oben;
    std::shared_ptr<MyTaxi_buttonbar_unten> buttonbar_unten;
    // While a trip runs: opens the list of its plan's extras, a tip and a discount.
    std::shared_ptr<MyMediumButton> extrasButton;

    // An address of the trip is shown in place of the figures.
    bool startadresse = false;
    rt::Timer anzeigetimer;

    // Swaps the speed sign and the taxi sign (the speed button, the stop, the over-limit
    // switch).
    void on_Speed_Click();
    // The buttons, the recording indicator and the figures from the trip's state.
    void check_recording();
    // Shows an address that came for the trip, five seconds in place of the figures.
    void showAddress(const std::string& address);
    // The trip has been recorded: on to its summary.
    void showSummary();
    // The speed and unit texts of this frame.
    void refreshDisplay();

    // Brings the speed sign forward once per excursion above an active limit, on the
    // most recently built taximeter screen, whatever screen is shown. The screen
    // manager runs it on every tick, before any screen's tick refresh.
    static void overLimitSwitch();

protected:
    std::string title() const override;
    void build() override;

private:
    void on_start_Click();
    void on_reset_Click();
    void takeBreak();
    void askReset();
    void setMiddleButton(bool breakable);
    void endAddressDisplay();
    // Sliding out to the summary of the trip just recorded: the meter takes no press.
    bool leavingForSummary() const { return flagged(ScreenKey::Route_Screen); }
};
