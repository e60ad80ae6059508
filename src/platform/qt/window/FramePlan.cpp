/*
 * Takes the earlier of the next regular frame and the next due time, then lifts a past result to
 * `now`: lastFrame 100, frameMs 16 and now 130 give 130.
 */
#include "platform/qt/window/FramePlan.hpp"

#include <algorithm>

std::int64_t FramePlan::nextFrameAt(std::int64_t lastFrame, std::int64_t now, bool wanted,
                                    std::optional<std::int64_t> nextDue, bool onlyEndless) const {
    std::int64_t at = kNever;
    if (wanted)
        at = lastFrame + (onlyEndless ? endlessMs : frameMs);
    else if (idleMs)
        at = lastFrame + *idleMs;
    if (nextDue) at = std::min(at, *nextDue);
    return at == kNever ? kNever : std::max(at, now);
}
