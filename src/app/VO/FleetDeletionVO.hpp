#pragma once
// A stored route the driver deleted, waiting in the fleet's outbox: the trip's id and when
// it was deleted. Every property has a read (name()) and a write (name(value)).
#include <span>
#include <string_view>

#include "VO/ObservableRecord.hpp"

// Every property, once, in the stored order.
#define FLEETDELETIONVO_PROPERTIES(X) \
    X(Text, tripid)                   \
    X(DateValue, deletedate)

class FleetDeletionVO : public ObservableRecord {
public:
    FleetDeletionVO() = default;

    FLEETDELETIONVO_PROPERTIES(OBSERVABLE_RECORD_ACCESSORS)

    void writeTo(rt::ValueWriter& w) const;
    FieldSet setByName(std::string_view name, const StoredScalar& v);
    static std::span<const RecordField<FleetDeletionVO>> fields();

private:
    FLEETDELETIONVO_PROPERTIES(OBSERVABLE_RECORD_MEMBER)
};
