/*
 * Counts timer ticks into seconds, minutes, hours and a running total, and announces what changed.
 * A tick updates the numbers, then the text, then sends the interval event. Listeners run inside
 * these steps, so one that hears of a single property may find the others not yet updated; the
 * interval event is the place to read them together.
 */
#include "eigeneKlasse/Zeitcounter.hpp"

#include "VO/PropertyChangeEvent.hpp"

namespace {
constexpr double kTickMs = 1000;

// Two digits at least: "7" becomes "07", "100" stays "100".
std::string twoDigits(int n) {
    std::string s = std::to_string(n);
    return s.size() == 1 ? "0" + s : s;
}
}  // namespace

// Building the text here makes ausgabe() read 00:00:00 before the first tick.
Zeitcounter::Zeitcounter(rt::Clock& clock) : timer_(clock, kTickMs, 0) {
    tickConnection_ = timer_.addEventListener(rt::ev::Timer, [this](rt::Event&) { onTick(); });
    rebuildClockText();
}

// The tick handler holds `this`, so it must not outlive the clock.
Zeitcounter::~Zeitcounter() { tickConnection_.disconnect(); }

void Zeitcounter::start() { timer_.start(); }

void Zeitcounter::stop() { timer_.stop(); }

void Zeitcounter::reset() {
    timer_.reset();
    setInt(sekunden_, 0, "sekunden");
    setInt(minuten_, 0, "minuten");
    setInt(stunden_, 0, "stunden");
    setInt(vergangeneSekunden_, 0, "vergangeneSekunden");
    rebuildClockText();
}

void Zeitcounter::onTick() {
    setInt(vergangeneSekunden_, timer_.currentCount(), "vergangeneSekunden");
    setInt(sekunden_, sekunden_ + 1, "sekunden");
    if (sekunden_ >= 60) {
        setInt(minuten_, minuten_ + 1, "minuten");
        setInt(sekunden_, 0, "sekunden");
    }
    // Tested after the seconds' carry, which may just have raised the minutes to 60: a tick at
    // 00:59:59 gives 60 seconds, then 60 minutes, then 01:00:00.
    if (minuten_ >= 60) {
        setInt(stunden_, stunden_ + 1, "stunden");
        setInt(minuten_, 0, "minuten");
        setInt(sekunden_, 0, "sekunden");
    }
    rebuildClockText();
    // One event object for every second: its name is too long for a string without
    // an allocation.
    sekundenIntervall_.defaultPrevented = false;
    dispatchEvent(sekundenIntervall_);
}

bool Zeitcounter::listening() const { return hasEventListener(PropertyChangeEvent::kType); }

// The field is stored before the event goes out, so a listener that reads the property gets the
// new value. An unchanged value sends nothing.
void Zeitcounter::setInt(int& field, int value, const char* name) {
    if (field == value) return;
    const int before = field;
    field = value;
    if (!listening()) return;
    PropertyChangeEvent e(nullptr, name, rt::Value(before), rt::Value(value));
    dispatchEvent(e);
}

void Zeitcounter::rebuildClockText() {
    std::string text = twoDigits(stunden_) + ":" + twoDigits(minuten_) + ":" + twoDigits(sekunden_);
    if (text == ausgabe_) return;
    if (!listening()) {
        ausgabe_ = std::move(text);
        return;
    }
    // The old text is copied first, because the move below replaces it and the event needs both.
    rt::Value before(ausgabe_);
    ausgabe_ = std::move(text);
    PropertyChangeEvent e(nullptr, "ausgabe", std::move(before), rt::Value(ausgabe_));
    dispatchEvent(e);
}
