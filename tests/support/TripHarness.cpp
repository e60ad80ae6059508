/*
 * Runs the whole app on fake devices and virtual time, and plays a driver's trip through it.
 * start() or restart() brings the app up first; after that, fixes go in through the fake position
 * source, presses through the stage, and address lookups wait until answer() or failLookup()
 * settles the latest one.
 */
#include "support/TripHarness.hpp"

#include "support/NearBase.hpp"

#include <cstdlib>
#include <ctime>

#include "Items/Navibutton_Neu.hpp"
#include "MyGraphics/MyTaxi_buttonbar_unten.hpp"
#include "MyGraphics/MyTextButton.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Overlays/Status_Screen.hpp"
#include "Screens/Taximeter_Screen.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "myFields/MyTextfield.hpp"
#include "support/TreeHelpers.hpp"

namespace support {

TripHarness::TripHarness() = default;

TripHarness::~TripHarness() { app.shutDown(); }

// The language and the stored record have to be in place before boot.
void TripHarness::start(const std::string& language) {
    app.fakes.device.languages = {language};
    app.store(rt::Value(rt::Value::Object{{"startcounter", 1}}));
    app.boot();
    app.fakes.images.deliver();
    advance(3100);
}

// Sets neither language nor record, unlike start().
void TripHarness::restart() {
    app.restart();
    app.fakes.images.deliver();
    advance(3100);
}

std::shared_ptr<Taximeter_Screen> TripHarness::taxi() const { return Main::ms->taximeter_Screen; }

std::shared_ptr<rt::DisplayObject> TripHarness::screen() const { return Main::ms->currentScreen(); }

std::string TripHarness::title() const { return Main::ms->status_Screen->title()->text(); }

void TripHarness::fix(double north, double east, double speedMs, double accuracy) {
    // nearBase takes accuracy before speed, the reverse of this method's order; both are doubles,
    // so the compiler would not notice a swap.
    app.fakes.position.feed(nearBase(north, east, accuracy, speedMs));
}

// One fix per second, each `speedMs` metres further north. drive(0, 10, 5) feeds fixes at 5, 10
// and so on up to 50 and returns 50, which the next leg can take as its start.
double TripHarness::drive(double north, int seconds, double speedMs) {
    for (int i = 0; i < seconds; ++i) {
        north += speedMs;
        fix(north, 0, speedMs);
        advance(1000);
    }
    return north;
}

std::string TripHarness::answerXml(const std::string& status, const std::string& formattedAddress) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GeocodeResponse>\n <status>" + status + "</status>\n";
    // An empty address leaves out the whole result element, as for a status that found nothing.
    if (!formattedAddress.empty())
        xml += " <result>\n  <type>street_address</type>\n  <formatted_address>" + formattedAddress +
               "</formatted_address>\n </result>\n";
    return xml + "</GeocodeResponse>\n";
}

bool TripHarness::answer(const std::string& formattedAddress) {
    return app.fakes.web.answerLast(answerXml("OK", formattedAddress));
}

bool TripHarness::failLookup(const std::string& reason) { return app.fakes.web.failLast(reason); }

std::size_t TripHarness::lookups() const { return app.fakes.web.requests.size(); }

bool TripHarness::press(const MyTextButton& b) { return click(app.time.stage, b); }

// The same button starts and ends the trip. The destination is answered only after the second
// press, since answer() settles the latest request. True only if exactly one route was added.
bool TripHarness::recordTrip(int seconds, const std::string& destination) {
    Main::ms->switchTo(ScreenKey::Taximeter_Screen);
    advance(500);
    const std::size_t before = AppVars::routeArray.size();
    MyTextButton& b = *taxi()->buttonbar_unten->start_btn;
    if (!press(b)) return false;
    drive(0, seconds);
    if (!press(b) || !answer(destination)) return false;
    advance(1000);
    return AppVars::routeArray.size() == before + 1;
}

bool TripHarness::pressDialog(const std::string& label) {
    auto buttons = findAll<Navibutton_Neu>(*app.root);
    // Buttons come in drawing order, so the search runs backwards: of two with the same label, the
    // one drawn last, on top, is pressed.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
        if ((*it)->text() == label) return click(app.time.stage, *(*it)->bg);
    return false;
}

}  // namespace support
