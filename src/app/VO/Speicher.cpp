#include "VO/Speicher.hpp"

#include <array>

std::span<const RecordField<Speicher>> Speicher::fields() {
    static const std::array<RecordField<Speicher>, 18> table{{
        {"driverimgurl", &Speicher::driverimgurl},
        {"grundpreis", &Speicher::grundpreis},
        {"wartezeit", &Speicher::wartezeit},
        {"freieSekunden", &Speicher::freieSekunden},
        {"preis", &Speicher::preis},
        {"currency", &Speicher::currency},
        {"unit", &Speicher::unit},
        {"maseinheitgesch", &Speicher::maseinheitgesch},
        {"driver_name", &Speicher::driver_name},
        {"backgroundurl", &Speicher::backgroundurl},
        {"backgoundurl_appstorage", &Speicher::backgoundurl_appstorage},
        {"speed_limit", &Speicher::speed_limit},
        {"is_speed_limit", &Speicher::is_speed_limit},
        {"gwarnungakust", &Speicher::gwarnungakust},
        {"startcounter", &Speicher::startcounter},
        {"notification_intervall", &Speicher::notification_intervall},
        {"notification_route", &Speicher::notification_route},
        {"current_Language", &Speicher::current_Language},
    }};
    return table;
}

rt::Value Speicher::takeValue() {
    rt::Value v = StoredValue::encodeAll(*this, fields());
    auto& o = v.asObject();
    o.emplace_back("routeArray", rt::Value(std::move(routeArray)));
    o.emplace_back("positionarr", rt::Value(std::move(positionarr)));
    routeArray.clear();
    positionarr.clear();
    return v;
}

void Speicher::setByName(std::string_view name, rt::Value v) {
    if (name == "routeArray" || name == "positionarr") {
        if (v.isArray()) (name == "routeArray" ? routeArray : positionarr) = std::move(v.asArray());
        return;
    }
    StoredValue::decodeOne(*this, fields(), name, v,
                           [](auto& field, auto value, std::string_view) { field = std::move(value); });
}
