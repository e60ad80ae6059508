#pragma once
// How the driver said a stored trip was paid, waiting in the fleet's outbox: the trip's id,
// the choice ("cash" or "card") and when it was made, on the meter's clock. Each choice is
// one entry, so that a change of mind reaches the office too. Every property has a read
// (name()) and a write (name(value)).
#include <span>
#include <string_view>

#include "VO/ObservableRecord.hpp"

// Every property, once, in the stored order.
#define FLEETPAYMENTVO_PROPERTIES(X) \
    X(Text, tripid)                  \
    X(Text, payment)                 \
    X(DateValue, chosendate)

class FleetPaymentVO : public ObservableRecord {
public:
    FleetPaymentVO() = default;

    FLEETPAYMENTVO_PROPERTIES(OBSERVABLE_RECORD_ACCESSORS)

    void writeTo(rt::ValueWriter& w) const;
    FieldSet setByName(std::string_view name, const StoredScalar& v);
    static std::span<const RecordField<FleetPaymentVO>> fields();

private:
    FLEETPAYMENTVO_PROPERTIES(OBSERVABLE_RECORD_MEMBER)
};
