#pragma once
// A virtual clock and a 480 x 800 stage for tests: time moves only when a test says so,
// in frames, as the backend would move it.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/Clock.hpp"
#include "runtime/Date.hpp"
#include "runtime/Stage.hpp"

namespace support {

// A date source that follows the virtual clock: `base` plus the clock's time. Read from
// the store's threads as well as the test's.
class ClockDateSource : public rt::DateSource {
public:
    ClockDateSource(const rt::Clock& clock, rt::Date base) : clock_(clock), baseMs_(base.ms) {}
    rt::Date now() const override { return {baseMs_.load() + clock_.now()}; }
    void setBase(rt::Date base) { baseMs_ = base.ms; }

private:
    const rt::Clock& clock_;
    std::atomic<std::int64_t> baseMs_;
};

class VirtualTime {
public:
    // 2016-03-05T07:04:09Z: a fixed "now" for dates; the date source is installed
    // while this object lives.
    static constexpr std::int64_t kDefaultDateMs = 1457161449000;

    VirtualTime();
    ~VirtualTime();
    VirtualTime(const VirtualTime&) = delete;
    VirtualTime& operator=(const VirtualTime&) = delete;

    rt::Clock clock;
    std::shared_ptr<rt::Stage> stagePtr;
    rt::Stage& stage;

    std::int64_t now() const { return clock.now(); }
    // Moves time on by `ms` in frames of `frameMs` (the last one shorter if needed).
    void advance(std::int64_t ms, std::int64_t frameMs = 16);
    // The same with frame lengths taken from `pattern` in turn (uneven frame rates).
    void advanceUneven(std::int64_t ms, const std::vector<std::int64_t>& pattern);
    // One frame at the current time (no time passes): listeners of enterFrame run.
    void frame() { stage.frame(clock.now()); }

    void setDate(rt::Date d) { dates_.setBase({d.ms - clock.now()}); }

private:
    ClockDateSource dates_;
};

}  // namespace support
