/*
 * Stores and restores a place through one static field table, in the order of the property list.
 */
#include "VO/PositionVO.hpp"

std::span<const RecordField<PositionVO>> PositionVO::fields() {
    using Self = PositionVO;
    static const RecordField<PositionVO> table[] = {POSITIONVO_PROPERTIES(OBSERVABLE_RECORD_FIELD)};
    return table;
}

rt::Value PositionVO::toValue() const { return rt::ValueBuilder::build(*this); }

void PositionVO::writeTo(rt::ValueWriter& w) const { writeRecord(*this, w); }

// Listeners hear of restored values too, but setting driver_id to 0 on a fresh record sends
// nothing.
FieldSet PositionVO::setByName(std::string_view name, const StoredScalar& v) { return setStored<PositionVO>(name, v); }
