#pragma once
// What the driver learns of the GPS: the status bar's mark shows whether a fix has come
// within kFreshMs and its accuracy, and a running trip whose clock has counted
// kSilentTripSeconds seconds since the last fix plays the warning sound once and says so in
// the status bar (the trip goes on). The next fix takes the text away again and arms the
// warning anew.
//
// It reads the accepted fixes from AppVars at every frame (a fix makes one run) and
// counts the trip clock's seconds, which tick only while a trip runs.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Clock.hpp"
#include "runtime/Event.hpp"

class MyGpsMark;
class Status_Screen;

class GpsWatch {
public:
    static constexpr double kFreshMs = 5000;
    static constexpr int kSilentTripSeconds = 30;

    GpsWatch(std::shared_ptr<Status_Screen> status, rt::Clock& clock);

private:
    void onFrame();
    void onTripSecond();

    std::weak_ptr<Status_Screen> status_;
    rt::Clock& clock_;
    std::uint64_t seen_ = 0;      // accepted fixes already shown
    int silentSeconds_ = 0;       // trip seconds since the last fix
    std::int64_t lastFixMs_ = 0;  // on the clock
    bool warned_ = false;         // this silence has been told
    std::string titleBefore_;     // the status bar's text before the warning
    rt::OneShot stale_;
    rt::Subscriptions subs_;
};
