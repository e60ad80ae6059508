/*
 * Schedules a callback on a Clock and holds the handle to cancel it; a move hands the handle over
 * and leaves the source without a clock.
 */
#include <cmath>

#include "Clock.hpp"

namespace rt {

OneShot::OneShot(Clock& clock, double delayMs, std::function<void()> fn)
    : clock_(&clock), clockLife_(clock.lifetime()), fired_(std::make_shared<bool>(false)) {
    auto at = clock.now() + (std::isfinite(delayMs) && delayMs > 0 ? std::llround(delayMs) : 0);
    // The callback shares the flag instead of holding `this`, so moving the OneShot does not
    // disturb it.
    h_ = clock.schedule(at, [fired = fired_, fn = std::move(fn)] {
        *fired = true;
        fn();
    });
}

OneShot::OneShot(OneShot&& o) noexcept
    : clock_(o.clock_), h_(o.h_), clockLife_(std::move(o.clockLife_)), fired_(std::move(o.fired_)) {
    o.clock_ = nullptr;
    o.h_ = 0;
}

OneShot& OneShot::operator=(OneShot&& o) noexcept {
    if (this != &o) {
        // Otherwise the handle of the shot held so far would be lost with its timer still
        // scheduled.
        cancel();
        clock_ = o.clock_;
        h_ = o.h_;
        clockLife_ = std::move(o.clockLife_);
        fired_ = std::move(o.fired_);
        o.clock_ = nullptr;
        o.h_ = 0;
    }
    return *this;
}

void OneShot::cancel() {
    if (pending()) clock_->cancel(h_);
    clock_ = nullptr;
    h_ = 0;
}

}  // namespace rt
