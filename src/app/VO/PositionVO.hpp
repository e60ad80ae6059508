#pragma once
// One stored place: address, accuracy text, time and coordinates. Every property has a
// read (name()) and a write (name(value)); a write that changes the value notifies.
#include <span>
#include <string_view>

#include "VO/ObservableRecord.hpp"

// Every property, once, in the stored order: X(type, name), or X(type, name, Optional)
// for one that a stored record may lack.
#define POSITIONVO_PROPERTIES(X) \
    X(Text, adresse)             \
    X(Text, genauigkeit)         \
    X(DateValue, date)           \
    X(double, letztlat)          \
    X(double, letztlon)          \
    X(int, driver_id)

class PositionVO : public ObservableRecord {
public:
    PositionVO() = default;

    POSITIONVO_PROPERTIES(OBSERVABLE_RECORD_ACCESSORS)

    // Every property by its stored name, in order.
    void writeTo(rt::ValueWriter& w) const;
    rt::Value toValue() const;
    // Writes one stored property through its write; nothing is written for an unknown
    // name or a value of the wrong type.
    FieldSet setByName(std::string_view name, const StoredScalar& v);
    // The stored properties, in order.
    static std::span<const RecordField<PositionVO>> fields();

private:
    POSITIONVO_PROPERTIES(OBSERVABLE_RECORD_MEMBER)
};
