#include "Event.hpp"

#include <algorithm>

namespace rt {
namespace detail {

struct Slot {
    std::string type;
    Listener fn;
    std::uint64_t id = 0;
    bool connected = true;
};

struct ListenerTable {
    std::vector<std::shared_ptr<Slot>> slots;
    std::uint64_t nextId = 1;
    bool ownerAlive = true;

    void erase(std::uint64_t id) {
        auto it = std::find_if(slots.begin(), slots.end(), [&](const auto& s) { return s->id == id; });
        if (it == slots.end()) return;
        (*it)->connected = false;
        slots.erase(it);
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
    return std::any_of(t->slots.begin(), t->slots.end(), [&](const auto& s) { return s->id == id_; });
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
    auto& slots = table_->slots;
    for (auto& s : slots)
        if (s->type == type) s->connected = false;
    std::erase_if(slots, [&](const auto& s) { return s->type == type; });
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(table_->slots.begin(), table_->slots.end(), [&](const auto& s) { return s->type == type; });
}

namespace {

// Runs the listeners registered for e.type at the moment of the call. The slots are
// held for the call, so a listener may remove itself or others, or discard the
// dispatcher's owner, without anything running on freed memory.
void runListeners(EventDispatcher* d, detail::ListenerTable& table, Event& e) {
    std::size_t n = 0;
    for (const auto& s : table.slots)
        if (s->type == e.type) ++n;
    if (n == 0) return;
    std::vector<std::shared_ptr<detail::Slot>> run;
    run.reserve(n);
    for (const auto& s : table.slots)
        if (s->type == e.type) run.push_back(s);
    for (auto& s : run) {
        if (!s->connected) continue;
        e.currentTarget = d;
        s->fn(e);
        if (e.immediateStopped) break;
    }
}

}  // namespace

bool EventDispatcher::dispatchEvent(Event& e) {
    e.target = this;
    e.propagationStopped = e.immediateStopped = false;
    // The path is fixed before any listener runs; each step is skipped once its
    // dispatcher is gone.
    struct Step {
        EventDispatcher* d;
        std::shared_ptr<detail::ListenerTable> table;
    };
    std::vector<Step> path;
    path.push_back({this, table_});
    if (e.bubbles)
        for (EventDispatcher* p = bubbleParent(); p; p = p->bubbleParent()) path.push_back({p, p->table_});
    for (auto& step : path) {
        if (!step.table->ownerAlive) continue;
        runListeners(step.d, *step.table, e);
        if (e.propagationStopped) break;
    }
    e.currentTarget = nullptr;
    return !e.defaultPrevented;
}

}  // namespace rt
