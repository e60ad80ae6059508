/*
 * Stores, restores and duplicates a trip, all driven by the one property list, so a new property
 * needs no code here.
 */
#include "VO/RouteVO.hpp"

std::span<const RecordField<RouteVO>> RouteVO::fields() {
    using Self = RouteVO;
    static const RecordField<RouteVO> table[] = {ROUTEVO_PROPERTIES(OBSERVABLE_RECORD_FIELD)};
    return table;
}

rt::Value RouteVO::toValue() const { return rt::ValueBuilder::build(*this); }

void RouteVO::writeTo(rt::ValueWriter& w) const { writeRecord(*this, w); }

FieldSet RouteVO::setByName(std::string_view name, const StoredScalar& v) { return setStored<RouteVO>(name, v); }

std::shared_ptr<RouteVO> RouteVO::copy() const {
    auto r = std::make_shared<RouteVO>();
// Each line reads from this record and writes to r; an unset real stays not-a-number.
#define ROUTEVO_COPY(type, name, ...) r->name(name());
    ROUTEVO_PROPERTIES(ROUTEVO_COPY)
#undef ROUTEVO_COPY
    return r;
}
