// The trip clock: counts and text per tick, stop/start/reset, the change notifications,
// and exact seconds over long runs with uneven frames.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "VO/PropertyChangeEvent.hpp"
#include "eigeneKlasse/Zeitcounter.hpp"
#include "runtime/Clock.hpp"

namespace {

// Each test gets a fresh clock and counter. Time passes only when a test moves the clock, so a
// second is counted without waiting and the results do not depend on the machine's speed.
class ZeitcounterTest : public ::testing::Test {
protected:
    // Moves on from the clock's present time, so calls add up: 0.5 and then 9.5 is 10 s. The cast
    // drops whatever is left below a millisecond.
    void seconds(double s) { clock.advanceTo(clock.now() + static_cast<std::int64_t>(s * 1000)); }
    rt::Clock clock;
    // Must stay below clock: members are built in the order declared, and z is given the clock.
    Zeitcounter z{clock};
};

TEST_F(ZeitcounterTest, TextAndCountsAfterTicks) {
    struct Case {
        int ticks;
        const char* text;
    };
    // The pairs 59/60 and 3599/3600 lie on both sides of a carry. 360000 s is 100 hours: hours do
    // not wrap at 24 and may take three digits.
    const Case cases[] = {{0, "00:00:00"},    {1, "00:00:01"},    {59, "00:00:59"},     {60, "00:01:00"},
                          {3599, "00:59:59"}, {3600, "01:00:00"}, {360000, "100:00:00"}};
    for (const auto& c : cases) {
        // All cases share one z, so without the reset the counts of the case before would be added
        // to this one.
        z.reset();
        z.start();
        seconds(c.ticks);
        SCOPED_TRACE(c.ticks);
        EXPECT_EQ(z.ausgabe(), c.text);
        EXPECT_EQ(z.vergangeneSekunden(), c.ticks);
        // 3599 must split into 0, 59 and 59. With the two limits below, only one split of a total
        // passes.
        EXPECT_EQ(z.vergangeneSekunden(), 3600 * z.stunden() + 60 * z.minuten() + z.sekunden());
        EXPECT_LT(z.sekunden(), 60);
        EXPECT_LT(z.minuten(), 60);
    }
}

TEST_F(ZeitcounterTest, ListenersSeeTheSecondThatHasJustEnded) {
    std::vector<std::pair<int, std::string>> seen;
    // Reads z inside the handler, which proves that the count and the text are updated before the
    // event goes out.
    auto c = z.addEventListener(EventName::Sekunden_Intervall,
                                [&](rt::Event&) { seen.emplace_back(z.vergangeneSekunden(), z.ausgabe()); });
    z.start();
    seconds(0.999);
    EXPECT_TRUE(seen.empty());
    seconds(0.001);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (std::pair<int, std::string>{1, "00:00:01"}));
}

TEST_F(ZeitcounterTest, StopKeepsTheCountsAndLosesTheFraction) {
    z.start();
    seconds(90.6);
    z.stop();
    seconds(30);
    EXPECT_EQ(z.vergangeneSekunden(), 90);
    z.start();
    seconds(0.5);
    EXPECT_EQ(z.vergangeneSekunden(), 90);  // a full second after the start, not 0.4 s
    // Ten seconds after the second start in all, so 90 + 10 = 100, shown as 1 min 40 s.
    seconds(9.5);
    EXPECT_EQ(z.vergangeneSekunden(), 100);
    EXPECT_EQ(z.ausgabe(), "00:01:40");
}

TEST_F(ZeitcounterTest, StartTwiceTicksOncePerSecond) {
    int ticks = 0;
    auto c = z.addEventListener(EventName::Sekunden_Intervall, [&](rt::Event&) { ++ticks; });
    z.start();
    seconds(0.4);
    // A second schedule would give 10 + 9 ticks and a restarted one 9. Ten means the first start's
    // schedule runs on.
    z.start();
    seconds(9.6);
    EXPECT_EQ(ticks, 10);
}

TEST_F(ZeitcounterTest, ResetStopsAndClears) {
    z.start();
    // 3725 s is 01:02:05, so hours, minutes and seconds all have something to clear.
    seconds(3725);
    z.reset();
    EXPECT_FALSE(z.running());
    EXPECT_EQ(z.ausgabe(), "00:00:00");
    EXPECT_EQ(z.vergangeneSekunden(), 0);
    EXPECT_EQ(z.stunden() + z.minuten() + z.sekunden(), 0);
    seconds(5);
    EXPECT_EQ(z.vergangeneSekunden(), 0);
}

TEST_F(ZeitcounterTest, ChangesAreAnnouncedWithNameOldAndNewBeforeTheSecond) {
    std::vector<std::string> log;
    auto changes = z.addEventListener(PropertyChangeEvent::kType, [&](rt::Event& e) {
        const auto* p = PropertyChangeEvent::of(e);
        ASSERT_NE(p, nullptr);
        // The cast to int logs a number as "1"; to_string on a double would write "1.000000".
        auto text = [](const rt::Value& v) { return v.isString() ? v.asString() : std::to_string(int(v.asNumber())); };
        log.push_back(p->property + " " + text(p->oldValue) + ">" + text(p->newValue));
    });
    auto second = z.addEventListener(EventName::Sekunden_Intervall, [&](rt::Event&) { log.push_back("second"); });
    z.start();
    seconds(1);
    // Minutes and hours stay 0 here and so announce nothing.
    const std::vector<std::string> expected = {"vergangeneSekunden 0>1", "sekunden 0>1", "ausgabe 00:00:00>00:00:01",
                                               "second"};
    EXPECT_EQ(log, expected);
    log.clear();
    z.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"sekunden 1>0", "vergangeneSekunden 1>0", "ausgabe 00:00:01>00:00:00"}));
    log.clear();
    z.reset();
    EXPECT_TRUE(log.empty());  // equal values announce nothing
}

TEST_F(ZeitcounterTest, TenHoursOfUnevenFramesTickAtExactSeconds) {
    std::vector<std::int64_t> late;
    auto c = z.addEventListener(EventName::Sekunden_Intervall, [&](rt::Event&) {
        // Holds only if the counter starts at clock time 0 and the clock shows each tick's own due
        // time during the event, even when one step spans several seconds.
        if (clock.now() != 1000LL * z.vergangeneSekunden()) late.push_back(clock.now());
    });
    z.start();
    // A fixed seed gives the same frames on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> frame(1, 120);  // 8 to 1000 frames a second, and stalls
    std::int64_t t = 0;
    const std::int64_t end = 10LL * 3600 * 1000;
    while (t < end) {
        // About one frame in 500 stalls for 2500 ms and spans at least two ticks. The min makes
        // the last step land exactly on the end, where tick 36000 is due.
        t = std::min(end, t + (rng() % 500 == 0 ? 2500 : frame(rng)));
        clock.advanceTo(t);
    }
    // The message is built only when the check fails, so front() is not called on an empty vector.
    EXPECT_TRUE(late.empty()) << late.size() << " ticks off their second, first at " << late.front();
    EXPECT_EQ(z.vergangeneSekunden(), 36000);
    EXPECT_EQ(z.ausgabe(), "10:00:00");
}

}  // namespace
