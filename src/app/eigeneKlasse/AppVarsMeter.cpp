// The metering engine: position updates to position, speed and odometer; the fare;
// speed and distance in the chosen units; the speed-limit warning.
#include <cmath>
#include <cstdint>
#include <algorithm>
#include <limits>

#include "runtime/Date.hpp"

#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Zeitcounter.hpp"

namespace {
constexpr double kSpikeSpeed = 10;  // m/s: a zero speed after this much is a glitch
// The jump limit follows the update interval: at up to 10 s between updates nothing
// legal covers more than 1 km.
static_assert(AppVars::gpsUpdateIntervall <= 10000);
constexpr double kJumpLimitKm = 1;
// Fixes beyond the jump limit, in a row and each within the jump limit of the one before,
// that show the receiver is really at a new place (after a tunnel, a stretch of bad
// accuracy, a stale or placeholder first fix). Fewer are a jump and are dropped.
constexpr int kConfirmingFixes = 5;
// The gap to a confirmed new place is counted when a car could have driven it
// (Odometer::drivable) over the time since the last fix at the old place. A place only
// one fix has shown (the first fix, which may be a receiver's stale or placeholder one)
// has no such time, and a gap from there is not counted.
constexpr std::int64_t kUnconfirmed = std::numeric_limits<std::int64_t>::min();

// Rounds to the nearest whole number, halves upward (also for negative values).
double roundHalfUp(double x) { return std::floor(x + 0.5); }

bool milesMode() { return AppVars::maseinheitgesch == "mph"; }

// The odometer in the unit of the trip's tariff; the price per unit applies to it.
double streckeInUnit(const AppVars::Tariff& t) {
    return t.maseinheitgesch == "mph" ? AppVars::strecke * AppVars::kilometerinmeilen : AppVars::strecke;
}

// `value` where it is a finite number, else `previous`: no fare part ever becomes one.
double finiteOr(double value, double previous) { return std::isfinite(value) ? value : previous; }
}  // namespace

void AppVars::onGeoUpdate(const rt::PositionUpdate& update) {
    // Spike guard: a zero speed right after fast driving is a glitch, but only once; the
    // next zero is a real stop.
    if (update.speed <= 0 && lastspeed >= kSpikeSpeed && !zeroAfterFastDropped) {
        zeroAfterFastDropped = true;
        return;
    }
    if (update.speed > 0) zeroAfterFastDropped = false;
    letztspeed = update.speed;

    const double a =
        std::isnan(update.horizontalAccuracy) ? accuracyLimit : roundHalfUp(update.horizontalAccuracy * 100) / 100;
    if (a > accuracyLimit) return;

    lastspeed = update.speed;
    acc = a;
    gpsstatus = true;
    ++acceptedFixes;
    letztlat = update.latitude;
    letztlon = update.longitude;
    letztacc = a;

    const bool firstFix = ersterlat == 0;
    if (firstFix) {
        ersterlat = zwischenlat = update.latitude;
        ersterlon = zwischenlon = update.longitude;
    }

    double d = getEntfernung(zwischenlat, zwischenlon, update.latitude, update.longitude);
    const bool newPlace = d > kJumpLimitKm;
    if (newPlace) {
        if (!confirmsNewPlace(update)) return;  // a jump: the reference point stays where it is
        if (Odometer::drivable(d, lastPassedFixMs, update.timestamp.ms) && !streckeAngehalten) strecke += d;
        d = 0;
    }
    farFixes = 0;

    const Odometer::Step step =
        odometer.next({update.latitude, update.longitude, update.timestamp.ms, update.speedReported, update.speed}, d,
                      firstFix || newPlace);
    if (berechnunglaueft) odometer.tripFix(update.speedReported);
    letzterlat = update.latitude;
    letzterlon = update.longitude;
    lastPassedFixMs = firstFix ? kUnconfirmed : update.timestamp.ms;
    if (!streckeAngehalten) strecke += step.km;
    rt::TracePoint point;
    point.ms = update.timestamp.ms;
    point.latitude = update.latitude;
    point.longitude = update.longitude;
    if (update.speedReported) point.speed = update.speed;
    point.accuracy = update.horizontalAccuracy;
    tripTrace.fix(point, step.km > 0 && !update.speedReported);
    if (step.moveReference) {
        zwischenlat = letzterlat;
        zwischenlon = letzterlon;
    }
    rechneMasEinheit();
}

void AppVars::startTripMeasure() { odometer.startTrip(); }

void AppVars::closeTripDistance() {
    if (ersterlat == 0) return;
    const double km = odometer.closeStep(getEntfernung(zwischenlat, zwischenlon, letzterlat, letzterlon), acc);
    if (km == 0) return;
    strecke += km;
    zwischenlat = letzterlat;
    zwischenlon = letzterlon;
    rechneMasEinheit();
}

Odometer::Rule AppVars::tripRule() { return odometer.tripRule(); }

double AppVars::tripFixShare() { return odometer.tripFixShare(); }

bool AppVars::confirmsNewPlace(const rt::PositionUpdate& update) {
    const bool follows =
        farFixes > 0 && getEntfernung(farFixLat, farFixLon, update.latitude, update.longitude) <= kJumpLimitKm;
    farFixes = follows ? farFixes + 1 : 1;
    farFixLat = update.latitude;
    farFixLon = update.longitude;
    return farFixes >= kConfirmingFixes;
}

void AppVars::jumpReferenceToTripStart() {
    if (ersterlat == 0 || getEntfernung(zwischenlat, zwischenlon, letztlat, letztlon) <= kJumpLimitKm) return;
    zwischenlat = letzterlat = letztlat;
    zwischenlon = letzterlon = letztlon;
    lastPassedFixMs = kUnconfirmed;  // one fix has shown it
    farFixes = 0;
    odometer.forget();
}

double AppVars::getEntfernung(double lat1, double lon1, double lat2, double lon2) {
    return Odometer::greatCircleKm(lat1, lon1, lat2, lon2);
}

void AppVars::onSekundenIntervall() {
    odometer.tripSecond();
    followPlanSchedule(rt::dateSource().now());
    fareUpdate();
}

void AppVars::fareUpdate() {
    const Tariff& t = tariff();
    const double sekunden = zeitzaehler ? zeitzaehler->vergangeneSekunden() : 0;
    if (!tripFare.running()) {
        gesamtpreiskm = finiteOr(streckeInUnit(t) * t.preis, gesamtpreiskm);
        if (sekunden > t.freieSekunden)
            gesamtpreiszeit = finiteOr((sekunden - t.freieSekunden) * (t.wartezeit / 3600), gesamtpreiszeit);
        if (berechnunglaueft) gesamtbetrag = finiteOr(gesamtpreiskm + gesamtpreiszeit + t.grundpreis, gesamtbetrag);
        return;
    }
    if (berechnunglaueft) {
        const double perHour = letztspeed * (t.maseinheitgesch == "mph" ? meter_sek_in_mph : meter_sek_in_kmh);
        tripFare.update(streckeInUnit(t), sekunden, perHour);
    }
    gesamtpreiskm = finiteOr(tripFare.distancePart(), gesamtpreiskm);
    gesamtpreiszeit = finiteOr(tripFare.waitingPart(), gesamtpreiszeit);
    if (berechnunglaueft) gesamtbetrag = finiteOr(tripFare.total(), gesamtbetrag);
}

std::size_t AppVars::planInForce(rt::Date now) {
    return TripFare::planInForce(tariffPlans(), tarifwahl, now.ms, rt::toLocal(now).utcOffsetMinutes);
}

void AppVars::followPlanSchedule(rt::Date now) {
    if (!berechnunglaueft || !tripFare.followDue(now.ms)) return;
    const double sekunden = zeitzaehler ? zeitzaehler->vergangeneSekunden() : 0;
    tripFare.follow(now.ms, rt::toLocal(now).utcOffsetMinutes, streckeInUnit(tariff()), sekunden);
}

void AppVars::rechneMasEinheit() {
    anzeigespeed = roundHalfUp(letztspeed * (milesMode() ? meter_sek_in_mph : meter_sek_in_kmh));
    anzeigestrecke = streckeInUnit(tariff());
    fareUpdate();

    warningBand = speed_limit / 100 * 5;
    const bool belowBand = anzeigespeed <= speed_limit - warningBand;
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
    if (!gwarnungakust || warningPlaying || !warnungakdarfspielen) return;
    warnungakdarfspielen = false;
    rt::SoundService* sound = rt::platform().sound;
    if (!sound) return;  // nothing can play, so nothing would clear a playing mark
    warningPlaying = true;
    sound->play(kWarningSound, [] { warningPlaying = false; });
}
