#include "eigeneKlasse/Odometer.hpp"

#include <cmath>
#include <limits>
#include <utility>

bool Odometer::drivable(double km, std::int64_t fromMs, std::int64_t toMs) {
    const double ms = static_cast<double>(toMs) - static_cast<double>(fromMs);  // any two times
    return ms > 0 && ms <= kMaxGapMs && km / ms * 3.6e6 <= kMaxGapKmh;
}

double Odometer::trapezoidKm(const Fix& from, const Fix& to, double fromPreviousKm) const {
    const std::int64_t ms = to.ms - from.ms;
    if (ms <= 0) return 0;  // the same time again, or a receiver's time running backwards
    if (ms <= kMaxTrapezoidMs) return (from.speed + to.speed) / 2 * static_cast<double>(ms) / 1e6;
    return drivable(fromPreviousKm, from.ms, to.ms) ? fromPreviousKm : 0;
}

Odometer::Step Odometer::next(const Fix& fix, double fromReferenceKm, double fromPreviousKm, bool restart) {
    const std::optional<Fix> before = std::exchange(previous_, fix);
    if (restart || !before) {
        moving_ = false;
        fastInRow_ = 0;
        return {0, true};
    }
    if (fix.speedReported) {
        // From a fix without speed the speed rule takes over where the steps stood.
        if (!before->speedReported) {
            moving_ = false;
            fastInRow_ = fix.speed >= kStartSpeed ? 1 : 0;
            leadUpKm_ = 0;
            return {0, true};
        }
        const double km = trapezoidKm(*before, fix, fromPreviousKm);
        if (moving_) {
            if (fix.speed < kKeepSpeed) moving_ = false;
            return {km, true};
        }
        fastInRow_ = fix.speed >= kStartSpeed ? fastInRow_ + 1 : 0;
        if (fastInRow_ == 1) leadUpKm_ = km;
        if (fastInRow_ < 2) return {0, true};
        moving_ = true;
        fastInRow_ = 0;
        return {std::exchange(leadUpKm_, 0) + km, true};
    }
    moving_ = false;
    fastInRow_ = 0;
    const std::int64_t ms = fix.ms - before->ms;
    if (ms < 0 || ms > kNoFixStretchMs) return {0, true};
    if (fromReferenceKm >= kMinStepKm) return {fromReferenceKm, true};
    return {0, false};
}

double Odometer::closeStep(double fromReferenceKm, double accuracyM) const {
    if (!previous_ || previous_->speedReported) return 0;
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
