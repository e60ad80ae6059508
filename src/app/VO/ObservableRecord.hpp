#pragma once
// Base of the records whose properties announce their changes. A write that changes a
// property sends one PropertyChangeEvent (record, name, old, new) to the record's
// listeners; with nobody listening a write is a plain assignment: the event dispatcher is
// only created when the first listener subscribes.
//
// A stored record lists its properties once, as X(Type, name) lines in the stored order
// (X(Type, name, Optional) for one that files written before it lack); the macros at the
// end expand that list into the reads and writes, the members (unset at first) and the
// table of stored fields that reading and writing go through.
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "VO/PropertyChangeEvent.hpp"
#include "VO/StoredValue.hpp"
#include "runtime/Date.hpp"
#include "runtime/Event.hpp"

class ObservableRecord {
public:
    using Text = std::optional<std::string>;    // unset: nullopt
    using DateValue = std::optional<rt::Date>;  // unset: nullopt
    // A property's read: numbers by value, the rest by reference.
    template <class T>
    using Read = std::conditional_t<std::is_arithmetic_v<T>, T, const T&>;

    // The value of a property nobody has written: not-a-number for a real, 0 for an int,
    // empty for a text or date.
    template <class T>
    static T unset() {
        if constexpr (std::is_floating_point_v<T>)
            return std::numeric_limits<T>::quiet_NaN();
        else
            return T{};
    }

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

    // Every stored property of R, by name and in order, as one object.
    template <class R>
    static void writeRecord(const R& r, rt::ValueWriter& w) {
        w.beginObject();
        StoredValue::writeFields(r, R::fields(), w, StoredValue::UnsetOptional::LeaveOut);
        w.endObject();
    }
    // Writes the stored property called `name` through the notifying write; nothing is
    // written for an unknown name or a value of the wrong type.
    template <class R>
    FieldSet setStored(std::string_view name, const StoredScalar& v) {
        return StoredValue::decodeOne(
            static_cast<R&>(*this), R::fields(), name, v,
            [this](auto& field, auto value, std::string_view n) { this->write(field, std::move(value), n); });
    }

private:
    template <class T>
    static bool same(const T& a, const T& b) {
        return a == b;
    }
    // An unset real is not-a-number; writing it over an unset real changes nothing.
    static bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

    bool listening() const;
    void notify(std::string_view name, rt::Value before, rt::Value after);

    std::unique_ptr<rt::EventDispatcher> events_;
};

// The read name() and the write name(value) of one listed property.
#define OBSERVABLE_RECORD_ACCESSORS(Type, name, ...)              \
    ObservableRecord::Read<Type> name() const { return name##_; } \
    void name(Type v) { write(name##_, std::move(v), #name); }
// The member behind one listed property.
#define OBSERVABLE_RECORD_MEMBER(Type, name, ...) Type name##_ = ObservableRecord::unset<Type>();
// The stored field of one listed property, in a table of the record type `Self`.
#define OBSERVABLE_RECORD_FIELD(Type, name, ...) \
    RecordField<Self>{#name, &Self::name##_ __VA_OPT__(, Presence::__VA_ARGS__)},
