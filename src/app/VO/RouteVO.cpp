#include "VO/RouteVO.hpp"

#include <array>

std::span<const RecordField<RouteVO>> RouteVO::fields() {
    static const std::array<RecordField<RouteVO>, 21> table{{
        {"startadresse", &RouteVO::startadresse_},
        {"startgenauigkeit", &RouteVO::startgenauigkeit_},
        {"startdate", &RouteVO::startdate_},
        {"startletztlat", &RouteVO::startletztlat_},
        {"startletztlon", &RouteVO::startletztlon_},
        {"zieladresse", &RouteVO::zieladresse_},
        {"zielgenauigkeit", &RouteVO::zielgenauigkeit_},
        {"zieldate", &RouteVO::zieldate_},
        {"zielletzlat", &RouteVO::zielletzlat_},
        {"zielletzlon", &RouteVO::zielletzlon_},
        {"currency", &RouteVO::currency_},
        {"unit", &RouteVO::unit_},
        {"baseprice", &RouteVO::baseprice_},
        {"cost", &RouteVO::cost_},
        {"waitingprice", &RouteVO::waitingprice_},
        {"freeseconds", &RouteVO::freeseconds_},
        {"gesamtbetrag", &RouteVO::gesamtbetrag_},
        {"gefahreneStrecke", &RouteVO::gefahreneStrecke_},
        {"gefahreneZeit", &RouteVO::gefahreneZeit_},
        {"drivername", &RouteVO::drivername_},
        {"driver_id", &RouteVO::driver_id_},
    }};
    return table;
}

void RouteVO::writeTo(rt::ValueWriter& w) const {
    w.beginObject();
    StoredValue::writeFields(*this, fields(), w);
    w.endObject();
}

rt::Value RouteVO::toValue() const { return rt::ValueBuilder::build(*this); }

bool RouteVO::setByName(std::string_view name, const rt::Value& v) { return setByName(name, StoredScalar::of(v)); }

bool RouteVO::setByName(std::string_view name, const StoredScalar& v) {
    return StoredValue::decodeOne(*this, fields(), name, v,
                                  [this](auto& field, auto value, std::string_view n) { write(field, std::move(value), n); });
}
