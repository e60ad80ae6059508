#include "eigeneKlasse/Odometer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <limits>
#include <utility>

bool Odometer::drivable(double km, std::int64_t fromMs, std::int64_t toMs) {
    const double ms = static_cast<double>(toMs) - static_cast<double>(fromMs);  // any two times
    return ms > 0 && ms <= kMaxGapMs && km / ms * 3.6e6 <= kMaxGapKmh;
}

double Odometer::greatCircleKm(double lat1, double lon1, double lat2, double lon2) {
    constexpr double rad = std::numbers::pi / 180;
    const double p1 = lat1 * rad, p2 = lat2 * rad, dl = (lon2 - lon1) * rad;
    const double cosC = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl);
    // For (nearly) identical points rounding can lift the cosine a hair above 1, where the
    // arc cosine has no value; the distance there is 0.
    return std::acos(std::clamp(cosC, -1.0, 1.0)) * kEarthRadiusKm;
}

double Odometer::bySpeedKm(const Fix& from, const Fix& to) const {
    const std::int64_t ms = to.ms - from.ms;
    if (ms <= 0) return 0;  // the same time again, or a receiver's time running backwards
    if (ms <= kMaxTrapezoidMs) return (from.speed + to.speed) / 2 * static_cast<double>(ms) / 1e6;
    const double km = greatCircleKm(from.lat, from.lon, to.lat, to.lon);
    return drivable(km, from.ms, to.ms) ? km : 0;
}

// The hysteresis: what of `km`, the stretch up to a fix at `speed`, counts.
double Odometer::countedBySpeed(double km, double speed) {
    if (moving_) {
        if (speed < kKeepSpeed) moving_ = false;
        return km;
    }
    fastInRow_ = speed >= kStartSpeed ? fastInRow_ + 1 : 0;
    if (fastInRow_ == 1) leadUpKm_ = km;
    if (fastInRow_ < 2) return 0;
    moving_ = true;
    fastInRow_ = 0;
    return std::exchange(leadUpKm_, 0) + km;
}

Odometer::Step Odometer::next(const Fix& fix, double fromReferenceKm, bool restart) {
    const std::optional<Fix> before = std::exchange(previous_, fix);
    if (restart || !before) {
        forget();
        if (fix.speedReported) lastSpeed_ = fix;
        return {0, true};
    }
    if (fix.speedReported) {
        const std::optional<Fix> from = std::exchange(lastSpeed_, fix);
        // From the steps the speed rule takes over where they stood: the part-step they
        // left open leads up to this fix and counts when the count starts (not while the
        // reference point still settles after a no-fix stretch).
        const bool fromSteps = std::exchange(stepping_, false) && !settling_;
        if (!from) return {countedBySpeed(fromSteps ? fromReferenceKm : 0, fix.speed), true};
        return {countedBySpeed(bySpeedKm(*from, fix), fix.speed), true};
    }
    if (lastSpeed_ && fix.ms >= lastSpeed_->ms && fix.ms - lastSpeed_->ms <= kNoFixStretchMs) return {0, false};
    forget();  // no speed for a while: the steps measure
    stepping_ = true;
    const std::int64_t ms = fix.ms - before->ms;
    if (ms < 0 || ms > kNoFixStretchMs) settling_ = true;
    if (settling_) {
        // The reference point follows the fixes until two in a row agree within a step.
        const bool agree =
            ms >= 0 && ms <= kNoFixStretchMs && greatCircleKm(before->lat, before->lon, fix.lat, fix.lon) < kMinStepKm;
        settling_ = !agree;
        return {0, !agree};
    }
    if (fromReferenceKm >= kMinStepKm) return {fromReferenceKm, true};
    return {0, false};
}

void Odometer::forget() {
    lastSpeed_.reset();
    stepping_ = false;
    moving_ = false;
    fastInRow_ = 0;
}

double Odometer::closeStep(double fromReferenceKm, double accuracyM) const {
    if (!previous_ || lastSpeed_) return 0;
    return fromReferenceKm * 1000 > accuracyM ? fromReferenceKm : 0;
}

void Odometer::startTrip() {
    withSpeed_ = withoutSpeed_ = 0;
    seconds_ = coveredSeconds_ = 0;
    fixSecond_ = -2;
}

void Odometer::tripFix(bool speedReported) {
    ++(speedReported ? withSpeed_ : withoutSpeed_);
    fixSecond_ = seconds_ + 1;  // the second now running
}

void Odometer::tripSecond() {
    ++seconds_;
    if (fixSecond_ >= seconds_ - 1) ++coveredSeconds_;
}

std::optional<std::string> Odometer::storedName(Rule rule) {
    switch (rule) {
    case Rule::Speed:
        return "speed";
    case Rule::Positions:
        return "positions";
    case Rule::Unknown:
        break;
    }
    return std::nullopt;
}

Odometer::Rule Odometer::tripRule() const {
    if (withSpeed_ == 0 && withoutSpeed_ == 0) return Rule::Unknown;
    return withSpeed_ >= withoutSpeed_ ? Rule::Speed : Rule::Positions;
}

double Odometer::tripFixShare() const {
    if (seconds_ == 0) return std::numeric_limits<double>::quiet_NaN();
    return 100.0 * coveredSeconds_ / seconds_;
}
