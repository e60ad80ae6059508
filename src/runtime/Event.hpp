#pragma once
// Named events with an optional text payload, listeners that can be removed,
// and travel from a target up through its parents (see DisplayObject).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class EventDispatcher;

// Event names the runtime itself sends.
namespace ev {
inline constexpr const char* AddedToStage = "addedToStage";          // object joined the shown tree
inline constexpr const char* RemovedFromStage = "removedFromStage";  // object left the shown tree
inline constexpr const char* EnterFrame = "enterFrame";              // on the Stage, once per frame
inline constexpr const char* PointerDown = "mouseDown";              // bubbles
inline constexpr const char* PointerUp = "mouseUp";                  // bubbles
inline constexpr const char* Click = "click";                        // bubbles; down and up on the same object
inline constexpr const char* PointerOver = "rollOver";               // per object entered, no bubbling
inline constexpr const char* PointerOut = "rollOut";                 // per object left, no bubbling
inline constexpr const char* PointerEnd = "pointerEnd";  // on the Stage: the press is over (released or cancelled)
inline constexpr const char* Wheel = "mouseWheel";       // bubbles; Event::delta in canvas units
inline constexpr const char* KeyDown = "keyDown";        // on the Stage
inline constexpr const char* Change = "change";          // input field text changed by the user
inline constexpr const char* Timer = "timer";
inline constexpr const char* TimerComplete = "timerComplete";
inline constexpr const char* Complete = "complete";
}  // namespace ev

inline constexpr int kBackKey = 16777238;
// Return and the keypad's Enter (a soft keyboard's "done" key sends Return).
inline constexpr int kReturnKey = 16777220;
inline constexpr int kEnterKey = 16777221;
// Editing keys the stage forwards to the focused input field.
inline constexpr int kBackspaceKey = 16777219;
inline constexpr int kLeftKey = 16777234;
inline constexpr int kRightKey = 16777236;
inline constexpr int kHomeKey = 16777232;
inline constexpr int kEndKey = 16777233;
inline constexpr int kDeleteKey = 16777223;

struct Event {
    Event() = default;
    explicit Event(std::string t, std::string d = {}, bool b = false)
        : type(std::move(t)), data(std::move(d)), bubbles(b) {}

    std::string type;
    std::string data;  // optional text payload, e.g. a row index "2"
    bool bubbles = false;

    EventDispatcher* target = nullptr;         // where the event started
    EventDispatcher* currentTarget = nullptr;  // whose listeners run now

    // Pointer events: position on the stage and in the current target's space.
    double stageX = 0, stageY = 0;
    // Key events.
    int keyCode = 0;
    // Wheel events: how far the content under the pointer should move, in canvas units,
    // positive downwards (the wheel turned away from the user).
    double delta = 0;

    void stopPropagation() { propagationStopped = true; }
    void stopImmediatePropagation() { propagationStopped = immediateStopped = true; }
    void preventDefault() { defaultPrevented = true; }

    bool propagationStopped = false;
    bool immediateStopped = false;
    bool defaultPrevented = false;
};

using Listener = std::function<void(Event&)>;

namespace detail {
struct ListenerTable;
}

// A handle on one registered listener. Copyable; disconnecting twice or after the
// dispatcher is gone is harmless.
class Connection {
public:
    Connection() = default;
    void disconnect();
    bool connected() const;

private:
    friend class EventDispatcher;
    Connection(std::weak_ptr<detail::ListenerTable> t, std::uint64_t id) : table_(std::move(t)), id_(id) {}
    std::weak_ptr<detail::ListenerTable> table_;
    std::uint64_t id_ = 0;
};

// Tells whether a dispatcher still exists. Code that calls out to listeners (which may
// discard the object they belong to) checks it before touching the object again.
class LifeCheck {
public:
    LifeCheck() = default;
    bool alive() const;

private:
    friend class EventDispatcher;
    explicit LifeCheck(std::weak_ptr<detail::ListenerTable> t) : table_(std::move(t)) {}
    std::weak_ptr<detail::ListenerTable> table_;
};

// Disconnects everything it holds when destroyed: an object keeps one so that none of
// its listeners outlives it.
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { clear(); }
    void add(Connection c) { held_.push_back(std::move(c)); }
    Subscriptions& operator+=(Connection c) {
        add(std::move(c));
        return *this;
    }
    void clear();

private:
    std::vector<Connection> held_;
};

class EventDispatcher {
public:
    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Listeners run in the order they were added. One added during a dispatch does not
    // run in that dispatch; one removed during a dispatch does not run any more.
    Connection addEventListener(const std::string& type, Listener fn);
    void removeEventListener(Connection& c) { c.disconnect(); }
    void removeAllListeners(const std::string& type);
    bool hasEventListener(const std::string& type) const;

    // Runs the listeners of the target, then (if e.bubbles) of each parent in turn, until
    // stopped. Returns false when a listener called preventDefault().
    bool dispatchEvent(Event& e);
    bool dispatchEvent(const std::string& type, std::string data = {}) {
        Event e(type, std::move(data));
        return dispatchEvent(e);
    }

    LifeCheck lifeCheck() const { return LifeCheck(table_); }

protected:
    // Next dispatcher a bubbling event travels to (the display parent).
    virtual EventDispatcher* bubbleParent() const { return nullptr; }

private:
    std::shared_ptr<detail::ListenerTable> table_;
};

}  // namespace rt
