/*
 * Drives timers, one-shot calls and the clock beneath them through simulated time, so nothing here
 * waits for real. Each test advances the clock in frames and compares the moments at which
 * callbacks ran, and how many ran, with exact numbers. Timers and one-shots are bound to the clock
 * they are given, and callbacks run only while that clock is being advanced. Several tests also
 * destroy, move or restart these objects at awkward moments, such as inside their own callback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/VirtualTime.hpp"
#include "runtime/Clock.hpp"

namespace {

using rt::Timer;

// Records the clock time of each tick and counts completions. The listeners keep the log's address
// and a reference to the clock, so the log must stay where it is while it is watching.
struct TickLog {
    std::vector<std::int64_t> at;
    int completes = 0;
    rt::Subscriptions subs;
    void watch(Timer& t, const rt::Clock& clock) {
        subs += t.addEventListener(rt::ev::Timer, [this, &clock](rt::Event&) { at.push_back(clock.now()); });
        subs += t.addEventListener(rt::ev::TimerComplete, [this](rt::Event&) { ++completes; });
    }
};

// The first 250 ms frame covers the ticks at 100 and 200, the second the one at 300. During a tick
// the clock reads that tick's due time, not the end of the frame, and after three ticks the
// remaining time adds none.
TEST(Timers, TicksFireAtTheirOwnDueTimesInsideLongFrames) {
    support::VirtualTime vt;
    Timer t(vt.clock, 100, 3);
    TickLog log;
    log.watch(t, vt.clock);
    t.start();
    vt.advance(1000, 250);
    EXPECT_EQ(log.at, (std::vector<std::int64_t>{100, 200, 300}));
    EXPECT_EQ(log.completes, 1);
    EXPECT_FALSE(t.running());
    EXPECT_EQ(t.currentCount(), 3);
}

// Ticks come at 1000 and 2000. Stopping at 2500 throws away the 500 ms already waited, so after
// the restart at 7500 the third tick comes at 8500.
TEST(Timers, StopLosesThePartOfADelayAndCountsGoOn) {
    support::VirtualTime vt;
    Timer t(vt.clock, 1000);
    TickLog log;
    log.watch(t, vt.clock);
    t.start();
    vt.advance(2500);
    EXPECT_EQ(t.currentCount(), 2);
    t.stop();
    vt.advance(5000);
    EXPECT_EQ(t.currentCount(), 2);
    t.start();  // at 7500: the next tick is a full delay later
    t.start();  // no effect while running
    vt.advance(999);
    EXPECT_EQ(t.currentCount(), 2);
    vt.advance(1);
    EXPECT_EQ(t.currentCount(), 3);
    EXPECT_EQ(log.at.back(), 8500);
    // Unlike stop(), which kept the count at 2 above, reset() also sets it back to zero.
    t.reset();
    EXPECT_EQ(t.currentCount(), 0);
    EXPECT_FALSE(t.running());
    vt.advance(3000);
    EXPECT_EQ(t.currentCount(), 0);
}

TEST(Timers, NoDriftOverTenThousandTicksAtAnUnevenFrameRate) {
    support::VirtualTime vt;
    Timer t(vt.clock, 1000);
    TickLog log;
    log.watch(t, vt.clock);
    t.start();
    // Frames of 16, 17, 33 and a stall of 250 ms in turn.
    vt.advanceUneven(10'000'000, {16, 17, 33, 250});
    // Ten million ms at 1000 ms each make 10,000 ticks. The loop below then wants tick k at
    // exactly (k + 1) * 1000; counting each delay from the end of a frame would push later ticks
    // further and further back.
    ASSERT_EQ(t.currentCount(), 10'000);
    for (std::size_t k = 0; k < log.at.size(); ++k) ASSERT_EQ(log.at[k], static_cast<std::int64_t>(k + 1) * 1000);
}

// 1000 delays of 33.4 ms are exactly 33,400 ms. Rounding each delay to 33 ms would give 1012 ticks
// in that time.
TEST(Timers, FractionalDelaysDoNotAddUp) {
    support::VirtualTime vt;
    Timer t(vt.clock, 33.4);
    t.start();
    vt.advance(33'400);
    EXPECT_EQ(t.currentCount(), 1000);
}

// The first run completes at 20 and is restarted from its own listener, the second completes at 40
// and is left alone. The final count of 2, not 4, shows that starting a completed timer counts
// from zero.
TEST(Timers, CompletedTimerStartsOverAndACompleteListenerMayRestartIt) {
    support::VirtualTime vt;
    Timer t(vt.clock, 10, 2);
    int completes = 0;
    t.addEventListener(rt::ev::TimerComplete, [&](rt::Event&) {
        if (++completes == 1) t.start();
    });
    t.start();
    vt.advance(100);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(t.currentCount(), 2);
}

TEST(Timers, TimerDiscardedByItsOwnListener) {
    support::VirtualTime vt;
    auto t = std::make_unique<Timer>(vt.clock, 10, 1);
    int ticks = 0, completes = 0;
    t->addEventListener(rt::ev::Timer, [&](rt::Event&) {
        ++ticks;
        // This is the reset() of the unique_ptr: it destroys the timer in the middle of its own
        // tick. As that was the last repeat, completion would come next, and it must not be sent
        // any more.
        t.reset();
    });
    t->addEventListener(rt::ev::TimerComplete, [&](rt::Event&) { ++completes; });
    t->start();
    vt.advance(100);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(completes, 0);
}

TEST(Timers, TimerAndOneShotMayOutliveTheirClock) {
    auto vt = std::make_unique<support::VirtualTime>();
    auto t = std::make_unique<Timer>(vt->clock, 10);
    t->start();
    rt::OneShot shot(vt->clock, 50, [] {});
    vt.reset();
    // Once the clock is gone its calls are gone too, so the one-shot is no longer pending. The
    // stop, destruction and cancel that follow must work without touching the clock.
    EXPECT_FALSE(shot.pending());
    t->stop();
    t.reset();
    shot.cancel();
}

TEST(OneShots, FireOnceUnlessCancelledOrReplaced) {
    support::VirtualTime vt;
    std::vector<std::string> log;
    rt::OneShot a(vt.clock, 5000, [&] { log.push_back("a"); });
    rt::OneShot b(vt.clock, 1000, [&] { log.push_back("b"); });
    rt::OneShot c(vt.clock, 1000, [&] { log.push_back("c"); });
    c.cancel();
    EXPECT_TRUE(a.pending());
    vt.advance(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
    EXPECT_FALSE(b.pending());
    // Due at 1100. The replaced call would have come at 5000, which the later advance to 11,000
    // passes without "a" appearing.
    a = rt::OneShot(vt.clock, 100, [&] { log.push_back("a2"); });  // the old one is gone
    rt::OneShot moved(std::move(a));
    EXPECT_FALSE(a.pending());
    vt.advance(10'000);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a2"}));
    {
        // Leaving the scope destroys the one-shot and thereby cancels its call.
        rt::OneShot dropped(vt.clock, 10, [&] { log.push_back("dropped"); });
    }
    vt.advance(100);
    EXPECT_EQ(log.size(), 2u);
}

// schedule() takes a point in time, not a delay: the call made at 10 for 20 runs at 20. Calls run
// by due time, not in the order they were scheduled, and advancing to an earlier time changes
// nothing.
TEST(Clock, TimeOnlyMovesForwardAndDueCallsRunInOrder) {
    rt::Clock clock;
    std::vector<std::int64_t> at;
    clock.schedule(30, [&] { at.push_back(clock.now()); });
    clock.schedule(10, [&] {
        at.push_back(clock.now());
        clock.schedule(20, [&] { at.push_back(clock.now()); });  // due inside this advance
    });
    clock.advanceTo(100);
    EXPECT_EQ(at, (std::vector<std::int64_t>{10, 20, 30}));
    clock.advanceTo(50);
    EXPECT_EQ(clock.now(), 100);
    EXPECT_FALSE(clock.nextDue().has_value());
}

}  // namespace
