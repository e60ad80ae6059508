/*
 * Steps the stage to a target time in one shared loop, relying on stage.frame to move the clock.
 */
#include "VirtualTime.hpp"

#include <algorithm>

namespace support {

VirtualTime::VirtualTime()
    : stagePtr(std::make_shared<rt::Stage>(clock)), stage(*stagePtr), dates_(clock, {kDefaultDateMs}) {
    rt::setDateSource(&dates_);
}

// The body runs before dates_ is destroyed, so the runtime is not left with a dangling pointer.
VirtualTime::~VirtualTime() { rt::setDateSource(nullptr); }

void VirtualTime::advance(std::int64_t ms, std::int64_t frameMs) { advanceUneven(ms, {frameMs}); }

void VirtualTime::advanceUneven(std::int64_t ms, const std::vector<std::int64_t>& pattern) {
    const std::int64_t end = clock.now() + std::max<std::int64_t>(0, ms);
    std::size_t i = 0;
    while (clock.now() < end) {
        // Lengths below 1 become 1, so a zero cannot stall the loop.
        std::int64_t step = pattern.empty() ? 16 : std::max<std::int64_t>(1, pattern[i++ % pattern.size()]);
        std::int64_t before = clock.now();
        // From 0, 40 ms in 16 ms frames lands on 16, 32, 40.
        stage.frame(std::min(end, before + step));
        if (clock.now() == before) break;  // called from inside the clock: time cannot move
    }
}

}  // namespace support
