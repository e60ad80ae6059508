#pragma once
// The one clock of the runtime. Everything that depends on time goes through it:
// timers, tweens and the per-frame tick. The Qt backend advances it from real time,
// tests advance it by hand.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "Event.hpp"

namespace rt {

class Tweens;

class Clock {
public:
    Clock();
    ~Clock();
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    // Milliseconds since the clock was made (program start in the app). Readable from any
    // thread: a date source that follows the clock (the tests') is read by the store's.
    std::int64_t now() const { return now_.load(std::memory_order_relaxed); }

    // Moves time forward to `ms` (never back). Every timer due on the way fires at its
    // own due time, in due-time order, with now() reading that due time; then now()
    // becomes `ms` and the tweens are brought to that moment.
    void advanceTo(std::int64_t ms);

    Tweens& tweens() { return *tweens_; }

    // Low-level scheduling used by Timer: `fn` runs once when time reaches `at`.
    using Handle = std::uint64_t;
    Handle schedule(std::int64_t at, std::function<void()> fn);
    void cancel(Handle h);
    // Due time of the earliest scheduled call or step of a shown stepped tween; empty when
    // none is pending. A backend with nothing else to animate may sleep until then, but no
    // longer.
    std::optional<std::int64_t> nextDue() const;

    // Expires when the clock is destroyed, so that timers kept longer than their clock
    // (in static state, say) can tell.
    std::weak_ptr<const void> lifetime() const { return life_; }

private:
    std::atomic<std::int64_t> now_{0};
    Handle nextHandle_ = 1;
    // (due time, handle) keeps equal due times in scheduling order.
    std::map<std::pair<std::int64_t, Handle>, std::function<void()>> due_;
    std::map<Handle, std::int64_t> dueOf_;  // handle -> due time, for cancel
    std::unique_ptr<Tweens> tweens_;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
    bool advancing_ = false;
};

// A repeating timer (delay in ms, repeat count with 0 = endless). It does not drift:
// tick k after a start comes at start + k * delay, however late the frames are.
// Events: "timer" at each tick, "timerComplete" after the last of a finite count.
class Timer : public EventDispatcher {
public:
    Timer(Clock& clock, double delayMs, int repeatCount = 0);
    ~Timer() override;

    void start();  // no effect while running; first tick one full delay later; a timer
                   // that has completed its count starts over from 0
    void stop();   // counts stay; the part of a delay that had passed is lost
    void reset();  // stops and sets the tick count back to 0

    bool running() const { return running_; }
    int currentCount() const { return count_; }
    double delay() const { return delayMs_; }
    int repeatCount() const { return repeat_; }

private:
    void arm();
    void fire();
    void disarm();
    Clock& clock_;
    std::weak_ptr<const void> clockLife_;
    double delayMs_;
    int repeat_;
    int count_ = 0;
    bool running_ = false;
    std::int64_t startedAt_ = 0;  // time of the last start()
    int countAtStart_ = 0;        // ticks counted before that start
    Clock::Handle pending_ = 0;
};

// Calls `fn` once after `delayMs` unless cancelled first (also by being destroyed or
// assigned over).
class OneShot {
public:
    OneShot() = default;
    OneShot(Clock& clock, double delayMs, std::function<void()> fn);
    ~OneShot() { cancel(); }
    OneShot(OneShot&&) noexcept;
    OneShot& operator=(OneShot&&) noexcept;
    void cancel();
    bool pending() const { return clock_ != nullptr && fired_ && !*fired_ && !clockLife_.expired(); }

private:
    Clock* clock_ = nullptr;
    Clock::Handle h_ = 0;
    std::weak_ptr<const void> clockLife_;
    std::shared_ptr<bool> fired_;  // set by the scheduled call when it has run
};

}  // namespace rt
