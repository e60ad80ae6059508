#pragma once
// Where the car is: the date and time when the screen was opened, the address of the
// current position as the lookup answers it, the fix's accuracy and the coordinates. Map
// opens the position on the web map, Share hands it to the sharing sheet, save stores it
// and shows the stored positions, stored shows them (offering to store this one when
// there are none yet); both act only once the address has come, and a press before
// that says in the status bar what the screen waits for.
//
// The screen looks the address up once per visit: in "mobile" mode at the first frame
// with an accepted fix, in "web" mode one second after it was built. A screen that has
// been left starts no lookup.
#include <memory>
#include <string>

#include "Screens/BaseScreen.hpp"
#include "runtime/Clock.hpp"
#include "runtime/Date.hpp"

class Adress_Request;
class MyTextfield;
class MyPosition_buttonbar_oben;
class MyPosition_buttonbar_unten;

class Position_Screen : public BaseScreen {
public:
    static constexpr double kLookupDelayMs = 1000;

    Position_Screen();
    ~Position_Screen() override;

    std::string adresse_string;  // shown, shared and stored
    std::string accu_string;     // shown and stored
    bool adressegefunden = false;

    std::shared_ptr<Adress_Request> adreq;
    std::shared_ptr<rt::Timer> pc_timer;

    std::shared_ptr<rt::Container> topGroup, middleGroup, bottomGroup;
    std::shared_ptr<MyTextfield> datetf, timetf, adressetf, accutf, coordtf;
    std::shared_ptr<MyPosition_buttonbar_oben> barOben;
    std::shared_ptr<MyPosition_buttonbar_unten> barUnten;

protected:
    std::string title() const override;
    void build() override;
    void discarded() override;

private:
    void buildTop(rt::Date now);
    void buildMiddle();
    void buildBottom();
    void startLookup();
    void lookUp();
    void onAnswer();
    void onNoAnswer();
    // The fix the address belongs to once it has come; the car's last fix before.
    double shownLat() const;
    double shownLon() const;
    // True, with the reason in the status bar, while save and stored cannot act.
    bool explainWaiting() const;
    void onMaps();
    void onShare();
    void onSave();
    void onStored();

    rt::Connection waitForFix_;
    bool saved_ = false;      // one visit stores its position once
    bool lookingUp_ = false;  // the lookup has been started
};
