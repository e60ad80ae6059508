/*
 * Two handlers work against each other here: the frame handler notices a changed count of accepted
 * fixes and ends the silence, while the trip-second handler lengthens it until the warning is due.
 * The status bar is held weakly, so the warning sound still plays when the bar is gone.
 */
#include "eigeneKlasse/GpsWatch.hpp"

#include "Main.hpp"
#include "MyGraphics/MyGpsMark.hpp"
#include "Screens/Overlays/Status_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Ticker.hpp"
#include "eigeneKlasse/Zeitcounter.hpp"
#include "myFields/MyTextfield.hpp"

// Fixes accepted before construction count as already seen, so the mark waits for a new one.
GpsWatch::GpsWatch(std::shared_ptr<Status_Screen> status, rt::Clock& clock)
    : status_(std::move(status)), clock_(clock), seen_(AppVars::acceptedFixes) {
    if (Main::ticker) subs_ += Main::ticker->addEventListener(EventName::tick, [this](rt::Event&) { onFrame(); });
    if (AppVars::zeitzaehler)
        subs_ += AppVars::zeitzaehler->addEventListener(EventName::Sekunden_Intervall,
                                                        [this](rt::Event&) { onTripSecond(); });
}

void GpsWatch::onFrame() {
    if (AppVars::acceptedFixes == seen_) return;
    seen_ = AppVars::acceptedFixes;
    auto status = status_.lock();
    if (!status) return;
    status->gpsMark()->showFix(AppVars::letztacc);
    silentSeconds_ = 0;
    lastFixMs_ = clock_.now();
    // The old text returns only while the warning still stands there; a text set meanwhile stays.
    if (warned_ && status->title()->text() == Lang::gps_lost) status->set_Status(titleBefore_);
    warned_ = false;
    // Without another fix in time the mark says so; the timer wakes a frame for it.
    stale_ = rt::OneShot(clock_, kFreshMs, [this] {
        if (auto s = status_.lock()) s->gpsMark()->showNoFix();
    });
}

void GpsWatch::onTripSecond() {
    // The trip has run that long, and that long has passed since the fix.
    ++silentSeconds_;
    // Both measures must be reached: 30 counted seconds with 29,999 ms on the clock still wait for
    // the next tick.
    if (warned_ || silentSeconds_ < kSilentTripSeconds || clock_.now() - lastFixMs_ < kSilentTripSeconds * 1000.0)
        return;
    warned_ = true;
    if (auto status = status_.lock()) {
        titleBefore_ = status->title()->text();
        status->set_Status(Lang::gps_lost);
    }
    if (rt::SoundService* sound = rt::platform().sound) sound->play(AppVars::kWarningSound, [] {});
}
