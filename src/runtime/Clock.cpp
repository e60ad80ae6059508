#include "Clock.hpp"

#include "Tween.hpp"

namespace rt {

Clock::Clock() : tweens_(std::make_unique<Tweens>(*this)) {}

Clock::~Clock() {
    // Callbacks may own objects whose destructors cancel on this clock: move them out first.
    auto due = std::move(due_);
    due_.clear();
    dueOf_.clear();
    due.clear();
    tweens_.reset();
}

Clock::Handle Clock::schedule(std::int64_t at, std::function<void()> fn) {
    // Time never runs back: a call due in the past runs at the next advance.
    at = std::max(at, now());
    Handle h = nextHandle_++;
    due_.emplace(std::make_pair(at, h), std::move(fn));
    dueOf_.emplace(h, at);
    return h;
}

void Clock::cancel(Handle h) {
    auto it = dueOf_.find(h);
    if (it == dueOf_.end()) return;
    due_.erase({it->second, h});
    dueOf_.erase(it);
}

std::optional<std::int64_t> Clock::nextDue() const {
    std::optional<std::int64_t> at = tweens_->nextStep();
    if (!due_.empty() && (!at || due_.begin()->first.first < *at)) at = due_.begin()->first.first;
    return at;
}

void Clock::advanceTo(std::int64_t ms) {
    // A callback that advances the clock itself would reorder time; it is ignored.
    if (advancing_ || ms < now()) return;
    advancing_ = true;
    while (!due_.empty() && due_.begin()->first.first <= ms) {
        auto node = due_.extract(due_.begin());
        dueOf_.erase(node.key().second);
        now_.store(node.key().first, std::memory_order_relaxed);
        node.mapped()();
    }
    now_.store(ms, std::memory_order_relaxed);
    tweens_->update(ms);
    advancing_ = false;
}

}  // namespace rt
