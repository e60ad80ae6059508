#include "VO/FleetPaymentVO.hpp"

// Builds the table on the first call; being static, it outlives the span that points into it.
std::span<const RecordField<FleetPaymentVO>> FleetPaymentVO::fields() {
    using Self = FleetPaymentVO;
    static const RecordField<FleetPaymentVO> table[] = {FLEETPAYMENTVO_PROPERTIES(OBSERVABLE_RECORD_FIELD)};
    return table;
}

void FleetPaymentVO::writeTo(rt::ValueWriter& w) const { writeRecord(*this, w); }

// A name is looked up in fields(), so a property missing from the list cannot be set here.
FieldSet FleetPaymentVO::setByName(std::string_view name, const StoredScalar& v) {
    return setStored<FleetPaymentVO>(name, v);
}
