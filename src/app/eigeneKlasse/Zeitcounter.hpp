#pragma once
// The trip clock. While running it ticks once a second on the runtime's drift-free
// timer (tick k after a start comes at start + k * 1000 ms, however late the frames
// are), keeps the elapsed seconds and the clock text, and sends "Sekunden_Intervall"
// after each tick, when every property already describes the second just ended.
//
// It takes the clock it runs on; the application gives it the stage's clock:
//     AppVars::zeitzaehler = std::make_shared<Zeitcounter>(rt::platform().stage->clock());
// Tests give it their virtual clock.
//
// Every property announces a change of its value with a "propertyChange" event
// (the same PropertyChangeEvent the records send: property name, old and new value;
// its `record` is null here, the event's target is the clock). The values are only
// built when somebody listens for "propertyChange".
#include <string>

#include "runtime/Clock.hpp"
#include "runtime/Event.hpp"
#include "eigeneKlasse/EventNames.hpp"

class Zeitcounter : public rt::EventDispatcher {
public:
    explicit Zeitcounter(rt::Clock& clock);
    ~Zeitcounter() override;

    void start();  // first tick one full second later; no effect while running
    void stop();   // counts stay; the part of a second that had passed is lost
    void reset();  // stops, sets every count to 0 and the text to 00:00:00

    bool running() const { return timer_.running(); }

    int sekunden() const { return sekunden_; }                      // 0..59
    int minuten() const { return minuten_; }                        // 0..59
    int stunden() const { return stunden_; }                        // no upper bound
    int vergangeneSekunden() const { return vergangeneSekunden_; }  // ticks since reset
    const std::string& ausgabe() const { return ausgabe_; }         // "hh:mm:ss"

private:
    void onTick();
    bool listening() const;
    void setInt(int& field, int value, const char* name);
    void rebuildClockText();

    rt::Timer timer_;
    rt::Connection tickConnection_;
    int sekunden_ = 0;
    int minuten_ = 0;
    int stunden_ = 0;
    int vergangeneSekunden_ = 0;
    std::string ausgabe_;
    rt::Event sekundenIntervall_{EventName::Sekunden_Intervall};
};
