#pragma once
// When the next frame runs. While a frame is wanted (something happened, or an animation
// runs) frames come at the display rate; otherwise the loop sleeps until the clock's next
// due time, so that timers fire on time however idle the window is, and no longer.
#include <cstdint>
#include <limits>
#include <optional>

struct FramePlan {
    static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

    int frameMs = 16;             // display rate
    std::optional<int> idleMs{};  // longest sleep with nothing due; none: until something is due

    // Clock time of the next frame, never before `now`; kNever when nothing is wanted or due.
    std::int64_t nextFrameAt(std::int64_t lastFrame, std::int64_t now, bool wanted,
                             std::optional<std::int64_t> nextDue) const;
};
