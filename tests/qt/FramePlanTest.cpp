// When the frame loop runs its next frame: at the display rate while something moves,
// otherwise asleep, but always by the clock's next due time.
#include <gtest/gtest.h>

#include "platform/qt/window/FramePlan.hpp"

// Feeds nextFrameAt with plain numbers, so no window, timer or real clock takes part. The plan is
// built with one, two or three values: the frame interval, the longest idle sleep and the slower
// interval of a blink. The tests show how these compete with a due time: the earliest applicable
// moment wins, but never one before now.
TEST(FramePlan, NextFrame) {
    const FramePlan plan{16, 1000};
    struct Case {
        const char* what;
        std::int64_t last, now;
        bool animating;
        std::optional<std::int64_t> due;
        std::int64_t expected;
    } cases[] = {
        {"moving: display rate", 1000, 1005, true, std::nullopt, 1016},
        {"moving, timer due sooner", 1000, 1005, true, 1010, 1010},
        {"idle: long sleep", 1000, 1005, false, std::nullopt, 2000},
        {"idle, trip clock second due", 1000, 1005, false, 1400, 1400},
        {"idle, timer already overdue", 1000, 1005, false, 990, 1005},
        {"late frame: at once, not in the past", 1000, 1100, true, std::nullopt, 1100},
    };
    // With last 1000 and an interval of 16, the frame falls at 1016. A late frame (now 1100) gives
    // 1100, and an overdue timer (990) gives now, 1005.
    for (const Case& c : cases) EXPECT_EQ(plan.nextFrameAt(c.last, c.now, c.animating, c.due), c.expected) << c.what;
}

TEST(FramePlan, WithoutAnIdleCapItSleepsUntilSomethingIsDue) {
    const FramePlan plan{16};
    EXPECT_EQ(plan.nextFrameAt(1000, 1005, false, std::nullopt), FramePlan::kNever) << "nothing wanted or due";
    EXPECT_EQ(plan.nextFrameAt(1000, 1005, false, 90000), 90000) << "the next clock second, however far";
    EXPECT_EQ(plan.nextFrameAt(1000, 1005, true, std::nullopt), 1016) << "something happened";
}

TEST(FramePlan, AnEndlessBlinkAloneRunsAtItsOwnLowerRate) {
    // With only the blink running, the third value replaces the first: 1000 + 100 = 1100.
    const FramePlan plan{16, std::nullopt, 100};
    EXPECT_EQ(plan.nextFrameAt(1000, 1005, true, std::nullopt, true), 1100) << "only the blink";
    EXPECT_EQ(plan.nextFrameAt(1000, 1005, true, 1040, true), 1040) << "the trip clock's second comes sooner";
    EXPECT_EQ(plan.nextFrameAt(1000, 1005, true, std::nullopt, false), 1016) << "a position came, or a slide runs";
}
