#pragma once
// The application after a later start (no privacy dialog), with the splash gone and the
// taximeter screen shown, on virtual time: fixes from the fake sensor, the address
// service answered through the fake web client, presses where things are drawn. Dates
// are read in UTC.
#include <memory>
#include <string>

#include "support/AppHarness.hpp"
#include "support/NearBase.hpp"
#include "support/TimeZone.hpp"

class Taximeter_Screen;
class MyTextButton;

namespace support {

class TripHarness {
public:
    // Metres north and east of this point are what fix() takes.
    static constexpr double kBaseLat = support::kBaseLat, kBaseLon = support::kBaseLon;

    TripHarness();
    ~TripHarness();

    // Boots with the device languages given (the first decides the interface language).
    void start(const std::string& language = "en-US");
    void restart();

    std::shared_ptr<Taximeter_Screen> taxi() const;
    // The screen shown now.
    std::shared_ptr<rt::DisplayObject> screen() const;
    // The title of the status bar.
    std::string title() const;

    // A fix `north`, `east` metres from the base point.
    void fix(double north, double east, double speedMs = 8, double accuracy = 5);
    // Drives `seconds` northwards at `speedMs`, one fix a second, from `north`.
    double drive(double north, int seconds, double speedMs = 8);

    // The address service's answer in its XML form, and failures of the request.
    static std::string answerXml(const std::string& status, const std::string& formattedAddress);
    bool answer(const std::string& formattedAddress);
    bool failLookup(const std::string& reason = "no network");
    std::size_t lookups() const;

    bool press(const MyTextButton& b);
    // From the taximeter screen: a trip of `seconds` driven northwards, stopped, its
    // destination's address answered; true when it was recorded.
    bool recordTrip(int seconds = 30, const std::string& destination = "Alexanderplatz 5, 10178 Berlin");
    // Presses the dialog button labelled `label` of the topmost dialog that has one.
    bool pressDialog(const std::string& label);
    void advance(std::int64_t ms) { app.time.advance(ms, 50); }

    ScopedTimeZone zone{"UTC"};  // the device's zone while the harness lives
    AppHarness app;
};

}  // namespace support
