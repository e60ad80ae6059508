#pragma once
// The main screen: the meter display, the driver's name and picture, the speed or taxi
// sign, and the two bars. It also runs the trip: start and stop, break and reset, and
// the lookups of the start and destination addresses. A screen whose lookups are still
// out stays alive for them, also after it has been left; a stopped trip is recorded
// also when the destination lookup gives no answer (the position then reads its
// coordinates).
#include <cstdint>
#include <memory>

#include "Screens/BaseScreen.hpp"
#include "runtime/Clock.hpp"

class MyCounter;
class MySpeedSchild;
class MyTaxischild;
class MyTaxi_buttonbar_oben;
class MyTaxi_buttonbar_unten;
class MyTextfield;
class PositionVO;

class Taximeter_Screen : public BaseScreen {
public:
    // The longest wait for the destination's address after a stop: the web client's
    // time limit (15 s) and a margin. After it the trip is recorded without an address.
    static constexpr double kDestinationWaitMs = 16000;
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

    // A start lookup's address is (to be) shown; a stop has asked for the destination.
    bool startadresse = false;
    bool zieladresse = false;
    rt::Timer anzeigetimer;

    // Swaps the speed sign and the taxi sign (the speed button, the stop, the over-limit
    // switch).
    void on_Speed_Click();
    // The left button's label and the recording indicator from AppVars::recording.
    void check_recording();
    // The speed and unit texts of this frame.
    void refreshDisplay();

    // Brings the speed sign forward once per excursion above an active limit, on the
    // most recently built taximeter screen, whatever screen is shown. The screen
    // manager runs it on every tick, before any screen's tick refresh.
    static void overLimitSwitch();

    // The text of a position that got no address: its coordinates, four decimals.
    static std::string noAddressText(double lat, double lon);

protected:
    std::string title() const override;
    void build() override;

private:
    enum class Role { Start, Destination };

    void on_start_Click();
    void startTrip();
    void stopTrip();
    void on_reset_Click();
    void takeBreak();
    void askReset();
    void resetMeter();
    void setMiddleButton(bool breakable);

    void startLookup(Role role);
    void onLookupOutcome(Role role, std::uint64_t trip, bool answered);
    void recordDestination();
    void showAddress();
    void endAddressDisplay();
    static void fillPosition(PositionVO& p, const std::string& address);

    // Counts trips (and resets) over the whole run: a lookup's outcome only touches the
    // trip it was asked for.
    static std::uint64_t trip_;
    // The screen whose stopped trip still waits for its destination, on whichever screen
    // it was stopped: a start in the meantime records that trip first.
    static std::weak_ptr<Taximeter_Screen> awaitingDestination_;
    bool destinationDone_ = false;
    rt::OneShot destinationWait_;
};
