/*
 * Manages a record's listeners and sends its change events. The dispatcher pointer stays null
 * until someone subscribes, so the queries test it first.
 */
#include "VO/ObservableRecord.hpp"

rt::Connection ObservableRecord::addEventListener(const std::string& type, rt::Listener fn) {
    if (!events_) events_ = std::make_unique<rt::EventDispatcher>();
    return events_->addEventListener(type, std::move(fn));
}

bool ObservableRecord::hasEventListener(const std::string& type) const {
    return events_ && events_->hasEventListener(type);
}

bool ObservableRecord::listening() const {
    static const std::string type = PropertyChangeEvent::kType;
    return events_ && events_->hasEventListener(type);
}

// Uses events_ unchecked: write calls this only after listening() returned true, and with the
// field already changed.
void ObservableRecord::notify(std::string_view name, rt::Value before, rt::Value after) {
    PropertyChangeEvent e(this, std::string(name), std::move(before), std::move(after));
    events_->dispatchEvent(e);
}
