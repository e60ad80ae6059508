/*
 * Works out when the next frame runs.
 */
#include "FramePlan.hpp"

#include <algorithm>

std::int64_t FramePlan::nextFrameAt(std::int64_t lastFrame, std::int64_t now, bool animating,
                                    std::optional<std::int64_t> nextDue) const {
    std::int64_t at = lastFrame + (animating ? frameMs : idleMs);
    if (nextDue) at = std::min(at, *nextDue);
    // A time already past becomes `now`: with 1016 planned and the clock at 1050, the frame runs
    // at 1050.
    return std::max(at, now);
}
