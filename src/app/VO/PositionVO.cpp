#include "VO/PositionVO.hpp"

#include <array>

std::span<const RecordField<PositionVO>> PositionVO::fields() {
    static const std::array<RecordField<PositionVO>, 6> table{{
        {"adresse", &PositionVO::adresse_},
        {"genauigkeit", &PositionVO::genauigkeit_},
        {"date", &PositionVO::date_},
        {"letztlat", &PositionVO::letztlat_},
        {"letztlon", &PositionVO::letztlon_},
        {"driver_id", &PositionVO::driver_id_},
    }};
    return table;
}

void PositionVO::writeTo(rt::ValueWriter& w) const {
    w.beginObject();
    StoredValue::writeFields(*this, fields(), w);
    w.endObject();
}

rt::Value PositionVO::toValue() const { return rt::ValueBuilder::build(*this); }

bool PositionVO::setByName(std::string_view name, const rt::Value& v) { return setByName(name, StoredScalar::of(v)); }

bool PositionVO::setByName(std::string_view name, const StoredScalar& v) {
    return StoredValue::decodeOne(*this, fields(), name, v,
                                  [this](auto& field, auto value, std::string_view n) { write(field, std::move(value), n); });
}
