#include "VO/StoredValue.hpp"

#include <cmath>
#include <limits>

StoredScalar StoredScalar::of(const rt::Value& v) {
    if (v.isBool()) return of(v.asBool());
    if (v.isNumber()) return of(v.asNumber());
    if (v.isString()) return of(std::string_view(v.asString()));
    if (v.isDate()) return of(v.asDate());
    if (v.isNull()) return null();
    return {Kind::Other, false, 0, {}, {}};
}

std::optional<std::string> StoredValue::text(const StoredScalar& v) {
    if (v.kind == StoredScalar::Kind::Text) return std::string(v.text);
    return std::nullopt;
}

std::optional<std::optional<std::string>> StoredValue::optionalText(const StoredScalar& v) {
    if (v.kind == StoredScalar::Kind::Null) return std::optional<std::string>();
    if (v.kind == StoredScalar::Kind::Text) return std::optional<std::string>(std::in_place, v.text);
    return std::nullopt;
}

std::optional<std::optional<rt::Date>> StoredValue::date(const StoredScalar& v) {
    if (v.kind == StoredScalar::Kind::Null) return std::optional<rt::Date>();
    if (v.kind == StoredScalar::Kind::Date) return std::optional<rt::Date>(v.date);
    rt::Date d;
    if (v.kind == StoredScalar::Kind::Text && rt::parseIso(v.text, d)) return std::optional<rt::Date>(d);
    return std::nullopt;
}

std::optional<double> StoredValue::real(const StoredScalar& v) {
    // Not-a-number is stored as null, infinities as text (JSON has no number for them).
    if (v.kind == StoredScalar::Kind::Null) return std::numeric_limits<double>::quiet_NaN();
    if (v.kind == StoredScalar::Kind::Number) return v.number;
    if (v.kind == StoredScalar::Kind::Text && v.text == "Infinity") return std::numeric_limits<double>::infinity();
    if (v.kind == StoredScalar::Kind::Text && v.text == "-Infinity") return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

std::optional<int> StoredValue::integer(const StoredScalar& v) {
    if (v.kind != StoredScalar::Kind::Number) return std::nullopt;
    double d = std::trunc(v.number);
    if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(d);
}

std::optional<bool> StoredValue::boolean(const StoredScalar& v) {
    if (v.kind == StoredScalar::Kind::Bool) return v.flag;
    return std::nullopt;
}
