#include <algorithm>
#include <cmath>

#include "Clock.hpp"

namespace rt {

Timer::Timer(Clock& clock, double delayMs, int repeatCount)
    : clock_(clock), clockLife_(clock.lifetime()), delayMs_(delayMs), repeat_(std::max(0, repeatCount)) {}

Timer::~Timer() { disarm(); }

void Timer::start() {
    if (running_) return;
    if (repeat_ > 0 && count_ >= repeat_) count_ = 0;
    running_ = true;
    startedAt_ = clock_.now();
    countAtStart_ = count_;
    arm();
}

void Timer::stop() {
    running_ = false;
    disarm();
}

void Timer::reset() {
    stop();
    count_ = 0;
}

void Timer::disarm() {
    if (pending_ && !clockLife_.expired()) clock_.cancel(pending_);
    pending_ = 0;
}

void Timer::arm() {
    if (clockLife_.expired()) return;
    // A delay below one millisecond would let one advance of the clock loop forever.
    double step = std::isfinite(delayMs_) ? std::max(1.0, delayMs_) : 1.0;
    // Tick k after the start is due at start + k * delay: rounding is per tick, so
    // the error never adds up.
    double k = count_ - countAtStart_ + 1;
    auto at = startedAt_ + static_cast<std::int64_t>(std::llround(k * step));
    pending_ = clock_.schedule(at, [this] { fire(); });
}

void Timer::fire() {
    pending_ = 0;
    ++count_;
    bool last = repeat_ > 0 && count_ >= repeat_;
    if (last)
        running_ = false;
    else
        arm();
    auto life = lifeCheck();
    dispatchEvent(ev::Timer);
    if (last && life.alive()) dispatchEvent(ev::TimerComplete);
}

}  // namespace rt
