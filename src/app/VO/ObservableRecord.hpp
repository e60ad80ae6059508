#pragma once
// Base of the records whose properties announce their changes. A write that changes a
// property sends one PropertyChangeEvent (record, name, old, new) to the record's
// listeners; with nobody listening a write is a plain assignment: the event dispatcher is
// only created when the first listener subscribes.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "VO/PropertyChangeEvent.hpp"
#include "VO/StoredValue.hpp"
#include "runtime/Date.hpp"
#include "runtime/Event.hpp"

class ObservableRecord {
public:
    using Text = std::optional<std::string>;      // unset: nullopt
    using DateValue = std::optional<rt::Date>;    // unset: nullopt

    ObservableRecord(const ObservableRecord&) = delete;
    ObservableRecord& operator=(const ObservableRecord&) = delete;

    rt::Connection addEventListener(const std::string& type, rt::Listener fn);
    void removeEventListener(rt::Connection& c) { c.disconnect(); }
    bool hasEventListener(const std::string& type) const;

protected:
    ObservableRecord() = default;
    ~ObservableRecord() = default;

    template <class T>
    void write(T& field, T value, std::string_view name) {
        if (same(field, value)) return;
        if (!listening()) {
            field = std::move(value);
            return;
        }
        rt::Value before = StoredValue::encode(field);
        field = std::move(value);
        notify(name, std::move(before), StoredValue::encode(field));
    }

private:
    template <class T>
    static bool same(const T& a, const T& b) { return a == b; }
    // An unset real is not-a-number; writing it over an unset real changes nothing.
    static bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

    bool listening() const;
    void notify(std::string_view name, rt::Value before, rt::Value after);

    std::unique_ptr<rt::EventDispatcher> events_;
};
