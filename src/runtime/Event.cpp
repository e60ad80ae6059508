#include "Event.hpp"

#include <algorithm>
#include <array>

namespace rt {
namespace detail {

struct Slot {
    std::string type;
    Listener fn;
    std::uint64_t id = 0;
    bool connected = true;
};

// The listeners of one dispatcher. While a dispatch runs over them, removed slots are
// only marked; they are taken out when the last running dispatch has ended, so that the
// dispatch can walk the list by index without a copy of it.
struct ListenerTable {
    std::vector<std::shared_ptr<Slot>> slots;
    std::uint64_t nextId = 1;
    bool ownerAlive = true;
    int dispatching = 0;      // dispatches running over this table
    bool hasRemoved = false;  // marked slots wait for the end of the dispatches

    void erase(std::uint64_t id) {
        auto it = std::find_if(slots.begin(), slots.end(), [&](const auto& s) { return s->id == id; });
        if (it == slots.end()) return;
        (*it)->connected = false;
        if (dispatching > 0)
            hasRemoved = true;
        else
            slots.erase(it);
    }
    void compact() {
        if (dispatching > 0 || !hasRemoved) return;
        std::erase_if(slots, [](const auto& s) { return !s->connected; });
        hasRemoved = false;
    }
};

}  // namespace detail

void Connection::disconnect() {
    if (auto t = table_.lock()) t->erase(id_);
    table_.reset();
}

bool Connection::connected() const {
    auto t = table_.lock();
    if (!t) return false;
    return std::any_of(t->slots.begin(), t->slots.end(), [&](const auto& s) { return s->id == id_ && s->connected; });
}

bool LifeCheck::alive() const {
    auto t = table_.lock();
    return t && t->ownerAlive;
}

void Subscriptions::clear() {
    // Moved out first: a disconnect may run code that adds to this holder again.
    auto held = std::move(held_);
    held_.clear();
    for (auto& c : held) c.disconnect();
}

EventDispatcher::EventDispatcher() : table_(std::make_shared<detail::ListenerTable>()) {}

EventDispatcher::~EventDispatcher() {
    table_->ownerAlive = false;
    for (auto& s : table_->slots) s->connected = false;
    table_->slots.clear();
}

Connection EventDispatcher::addEventListener(const std::string& type, Listener fn) {
    auto slot = std::make_shared<detail::Slot>();
    slot->type = type;
    slot->fn = std::move(fn);
    slot->id = table_->nextId++;
    table_->slots.push_back(slot);
    return Connection(table_, slot->id);
}

void EventDispatcher::removeAllListeners(const std::string& type) {
    auto& t = *table_;
    for (auto& s : t.slots)
        if (s->type == type) s->connected = false;
    t.hasRemoved = true;
    t.compact();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(table_->slots.begin(), table_->slots.end(),
                       [&](const auto& s) { return s->connected && s->type == type; });
}

namespace {

// Runs the listeners registered for e.type at the moment of the call: those added
// meanwhile lie beyond `n`, those removed meanwhile are marked and skipped. Each slot is
// held while its listener runs, so a listener may remove itself or others, add more, or
// discard the dispatcher's owner, without anything running on freed memory. Nothing is
// allocated.
void runListeners(EventDispatcher* d, detail::ListenerTable& table, Event& e) {
    ++table.dispatching;
    const std::size_t n = table.slots.size();
    for (std::size_t i = 0; i < n && i < table.slots.size(); ++i) {
        if (table.slots[i]->type != e.type || !table.slots[i]->connected) continue;
        std::shared_ptr<detail::Slot> s = table.slots[i];
        e.currentTarget = d;
        s->fn(e);
        if (e.immediateStopped) break;
    }
    --table.dispatching;
    table.compact();
}

// The dispatchers an event travels through, fixed before any listener runs. Paths up to
// the display tree's usual depth stay inside the object; deeper ones spill to the heap.
class Path {
public:
    struct Step {
        EventDispatcher* d = nullptr;
        std::shared_ptr<detail::ListenerTable> table;
    };
    void push(EventDispatcher* d, std::shared_ptr<detail::ListenerTable> t) {
        if (n_ < kInline)
            inline_[n_] = {d, std::move(t)};
        else
            spill_.push_back({d, std::move(t)});
        ++n_;
    }
    std::size_t size() const { return n_; }
    Step& operator[](std::size_t i) { return i < kInline ? inline_[i] : spill_[i - kInline]; }

private:
    static constexpr std::size_t kInline = 24;
    std::array<Step, kInline> inline_;
    std::vector<Step> spill_;
    std::size_t n_ = 0;
};

}  // namespace

bool EventDispatcher::dispatchEvent(Event& e) {
    e.target = this;
    e.propagationStopped = e.immediateStopped = false;
    if (!e.bubbles) {
        // The common case: one dispatcher. The table is held in case a listener discards
        // its owner.
        std::shared_ptr<detail::ListenerTable> table = table_;
        runListeners(this, *table, e);
        e.currentTarget = nullptr;
        return !e.defaultPrevented;
    }
    // Each step is skipped once its dispatcher is gone.
    Path path;
    path.push(this, table_);
    for (EventDispatcher* p = bubbleParent(); p; p = p->bubbleParent()) path.push(p, p->table_);
    for (std::size_t i = 0; i < path.size(); ++i) {
        auto& step = path[i];
        if (!step.table->ownerAlive) continue;
        runListeners(step.d, *step.table, e);
        if (e.propagationStopped) break;
    }
    e.currentTarget = nullptr;
    return !e.defaultPrevented;
}

}  // namespace rt
