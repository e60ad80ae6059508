#include "VO/RouteVO.hpp"

#include <iterator>

std::span<const RecordField<RouteVO>> RouteVO::fields() {
    using Self = RouteVO;
    static const RecordField<RouteVO> table[] = {ROUTEVO_PROPERTIES(OBSERVABLE_RECORD_FIELD)};
    static_assert(std::size(table) > kOptionalFields);
    return table;
}

bool RouteVO::optional(std::string_view name) {
    const auto all = fields();
    for (const auto& f : all.last(kOptionalFields))
        if (f.name == name) return true;
    return false;
}

rt::Value RouteVO::toValue() const { return rt::ValueBuilder::build(*this); }

void RouteVO::writeTo(rt::ValueWriter& w) const { writeRecord(*this, w); }

bool RouteVO::setByName(std::string_view name, const StoredScalar& v) { return setStored<RouteVO>(name, v); }
