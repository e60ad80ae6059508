#pragma once
// The change notification of an observable record: which record, which property, the
// value before and after the write.
#include <string>
#include <utility>

#include "runtime/Event.hpp"
#include "runtime/Value.hpp"

class ObservableRecord;

struct PropertyChangeEvent : rt::Event {
    static constexpr const char* kType = "propertyChange";

    PropertyChangeEvent(const ObservableRecord* r, std::string name, rt::Value before, rt::Value after)
        : rt::Event(kType),
          record(r),
          property(std::move(name)),
          oldValue(std::move(before)),
          newValue(std::move(after)) {}

    // The notification inside an event a record's listener received; nullptr for others.
    static const PropertyChangeEvent* of(const rt::Event& e) {
        return e.type == kType ? static_cast<const PropertyChangeEvent*>(&e) : nullptr;
    }

    const ObservableRecord* record;
    std::string property;
    rt::Value oldValue;
    rt::Value newValue;
};
