#pragma once
// When the next frame runs. While a frame is wanted (something happened, or an animation
// runs) frames come at the display rate, at a lower one while nothing but an endless blink
// or pulse runs (a slow fade needs few frames); otherwise the loop sleeps until the clock's
// next due time, so that timers fire on time however idle the window is, and no longer.
#include <cstdint>
#include <limits>
#include <optional>

struct FramePlan {
    static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

    int frameMs = 16;             // display rate
    std::optional<int> idleMs{};  // longest sleep with nothing due; none: until something is due
    int endlessMs = 100;          // while only an endless animation runs (a blink): 10 frames a second

    // Clock time of the next frame, never before `now`; kNever when nothing is wanted or due.
    // `onlyEndless`: what wants the frame is an endless animation alone, nothing happened.
    std::int64_t nextFrameAt(std::int64_t lastFrame, std::int64_t now, bool wanted, std::optional<std::int64_t> nextDue,
                             bool onlyEndless = false) const;
};
