#include "VO/StoredValue.hpp"

#include <cmath>
#include <limits>

std::optional<std::string> StoredValue::text(const rt::Value& v) {
    if (v.isString()) return v.asString();
    return std::nullopt;
}

std::optional<std::optional<std::string>> StoredValue::optionalText(const rt::Value& v) {
    if (v.isNull()) return std::optional<std::string>();
    if (v.isString()) return std::optional<std::string>(v.asString());
    return std::nullopt;
}

std::optional<std::optional<rt::Date>> StoredValue::date(const rt::Value& v) {
    if (v.isNull()) return std::optional<rt::Date>();
    if (v.isDate()) return std::optional<rt::Date>(v.asDate());
    rt::Date d;
    if (v.isString() && rt::parseIso(v.asString(), d)) return std::optional<rt::Date>(d);
    return std::nullopt;
}

std::optional<double> StoredValue::real(const rt::Value& v) {
    // Not-a-number is stored as null, infinities as text (JSON has no number for them).
    if (v.isNull()) return std::numeric_limits<double>::quiet_NaN();
    if (v.isNumber()) return v.asNumber();
    if (v.isString() && v.asString() == "Infinity") return std::numeric_limits<double>::infinity();
    if (v.isString() && v.asString() == "-Infinity") return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

std::optional<int> StoredValue::integer(const rt::Value& v) {
    if (!v.isNumber()) return std::nullopt;
    double d = std::trunc(v.asNumber());
    if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(d);
}

std::optional<bool> StoredValue::boolean(const rt::Value& v) {
    if (v.isBool()) return v.asBool();
    return std::nullopt;
}
