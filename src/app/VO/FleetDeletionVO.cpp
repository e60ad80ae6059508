/*
 * Ties the property list to the shared record code: writing and setting by name both go through
 * the one table from fields().
 */
#include "VO/FleetDeletionVO.hpp"

std::span<const RecordField<FleetDeletionVO>> FleetDeletionVO::fields() {
    using Self = FleetDeletionVO;
    static const RecordField<FleetDeletionVO> table[] = {FLEETDELETIONVO_PROPERTIES(OBSERVABLE_RECORD_FIELD)};
    return table;
}

void FleetDeletionVO::writeTo(rt::ValueWriter& w) const { writeRecord(*this, w); }

FieldSet FleetDeletionVO::setByName(std::string_view name, const StoredScalar& v) {
    return setStored<FleetDeletionVO>(name, v);
}
