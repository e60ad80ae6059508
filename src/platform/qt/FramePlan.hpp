#pragma once
// When the next frame runs. While something moves (a tween, a per-frame listener) frames
// come at the display rate; otherwise the loop sleeps, but never past the clock's next
// due time, so that timers fire on time however idle the window is.
#include <cstdint>
#include <optional>

struct FramePlan {
    int frameMs = 16;    // display rate
    int idleMs = 1000;   // longest sleep with nothing due

    // Clock time of the next frame, never before `now`.
    std::int64_t nextFrameAt(std::int64_t lastFrame, std::int64_t now, bool animating,
                             std::optional<std::int64_t> nextDue) const;
};
