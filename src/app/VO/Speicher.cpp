#include "VO/Speicher.hpp"

#include <array>

#include "VO/PositionVO.hpp"
#include "VO/RouteVO.hpp"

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

namespace {
template <class VO>
void writeList(const std::vector<std::shared_ptr<VO>>& list, rt::ValueWriter& w) {
    w.beginArray();
    for (const auto& vo : list) vo->writeTo(w);
    w.endArray();
}

template <class VO>
void readList(const rt::Value::Array& stored, std::vector<std::shared_ptr<VO>>& into) {
    into.clear();
    into.reserve(stored.size());
    for (const auto& element : stored) {
        if (!element.isObject()) continue;
        auto vo = std::make_shared<VO>();
        for (const auto& [name, value] : element.asObject()) vo->setByName(name, value);
        into.push_back(std::move(vo));
    }
}
}  // namespace

void Speicher::writeTo(rt::ValueWriter& w) const {
    w.beginObject();
    StoredValue::writeFields(*this, fields(), w);
    w.key("routeArray");
    writeList(routeArray, w);
    w.key("positionarr");
    writeList(positionarr, w);
    w.endObject();
}

bool Speicher::setByName(std::string_view name, const rt::Value& v) {
    if (name == "routeArray" || name == "positionarr") {
        if (!v.isArray()) return false;
        if (name == "routeArray")
            readList(v.asArray(), routeArray);
        else
            readList(v.asArray(), positionarr);
        return true;
    }
    return setByName(name, StoredScalar::of(v));
}

bool Speicher::setByName(std::string_view name, const StoredScalar& v) {
    return StoredValue::decodeOne(*this, fields(), name, v,
                                  [](auto& field, auto value, std::string_view) { field = std::move(value); });
}
