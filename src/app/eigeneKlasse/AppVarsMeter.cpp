// The metering engine: position updates to position, speed and odometer; the fare;
// speed and distance in the chosen units; the speed-limit warning.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Zeitcounter.hpp"

namespace {
constexpr double kSpikeSpeed = 10;       // m/s: a zero speed after this much is a glitch
constexpr double kAccuracyLimit = 45;    // m
constexpr double kMinStepKm = 0.05;      // steps shorter than this wait until they add up
constexpr double kEarthRadiusKm = 6378.137;
// The jump limit follows the update interval: at up to 10 s between updates nothing
// legal covers more than 1 km.
static_assert(AppVars::gpsUpdateIntervall <= 10000);
constexpr double kJumpLimitKm = 1;

constexpr const char* kWarningSound = "assets/sound/warning.wav";

// Rounds to the nearest whole number, halves upward (also for negative values).
double roundHalfUp(double x) { return std::floor(x + 0.5); }

bool milesMode() { return AppVars::maseinheitgesch == "mph"; }

// The odometer in the unit the meter shows; the price per unit applies to it.
double streckeInUnit() { return milesMode() ? AppVars::strecke * AppVars::kilometerinmeilen : AppVars::strecke; }
}  // namespace

void AppVars::onGeoUpdate(const rt::PositionUpdate& update) {
    if (update.speed <= 0 && lastspeed >= kSpikeSpeed) return;
    letztspeed = update.speed;

    const double a = roundHalfUp(update.horizontalAccuracy * 100) / 100;
    if (a > kAccuracyLimit) return;

    lastspeed = update.speed;
    acc = a;
    gpsstatus = true;
    letztlat = update.latitude;
    letztlon = update.longitude;
    letztacc = a;

    if (ersterlat == 0) {
        ersterlat = zwischenlat = update.latitude;
        ersterlon = zwischenlon = update.longitude;
    }

    const double d = getEntfernung(zwischenlat, zwischenlon, update.latitude, update.longitude);
    if (d > kJumpLimitKm) return;  // the reference point stays where it is

    letzterlat = update.latitude;
    letzterlon = update.longitude;
    if (d >= kMinStepKm) {
        strecke += d;
        zwischenlat = letzterlat;
        zwischenlon = letzterlon;
    }
    rechneMasEinheit();
}

double AppVars::getEntfernung(double lat1, double lon1, double lat2, double lon2) {
    constexpr double rad = std::numbers::pi / 180;
    const double p1 = lat1 * rad, p2 = lat2 * rad, dl = (lon2 - lon1) * rad;
    const double cosC = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl);
    // For (nearly) identical points rounding can lift the cosine a hair above 1, where the
    // arc cosine has no value; the distance there is 0.
    return std::acos(std::clamp(cosC, -1.0, 1.0)) * kEarthRadiusKm;
}

void AppVars::onSekundenIntervall() { fareUpdate(); }

void AppVars::fareUpdate() {
    gesamtpreiskm = streckeInUnit() * preis;
    const double sekunden = zeitzaehler ? zeitzaehler->vergangeneSekunden() : 0;
    if (sekunden > freieSekunden) gesamtpreiszeit = (sekunden - freieSekunden) * (wartezeit / 3600);
    if (berechnunglaueft) gesamtbetrag = gesamtpreiskm + gesamtpreiszeit + grundpreis;
}

void AppVars::rechneMasEinheit() {
    anzeigespeed = roundHalfUp(letztspeed * (milesMode() ? meter_sek_in_mph : meter_sek_in_kmh));
    anzeigestrecke = streckeInUnit();
    fareUpdate();

    warnband = speed_limit / 100 * 5;
    const bool belowBand = anzeigespeed <= speed_limit - warnband;
    if (belowBand) darfSpeedanzeigen = true;
    if (gwarnungakust && belowBand && !warnungakdarfspielen) warnungakdarfspielen = true;
    geschwarnung();
}

void AppVars::geschwarnung() {
    if (!(anzeigespeed > speed_limit && is_speed_limit)) {
        gcolor = black;
        return;
    }
    gcolor = red;
    if (!gwarnungakust || warnungspielt || !warnungakdarfspielen) return;
    warnungakdarfspielen = false;
    rt::SoundService* sound = rt::platform().sound;
    if (!sound) return;  // nothing can play, so nothing would clear a playing mark
    warnungspielt = true;
    sound->play(kWarningSound, [] { warnungspielt = false; });
}
