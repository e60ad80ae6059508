/*
 * Turns stored scalars into field values and writes fare lines out. Each decoder looks at the
 * scalar's kind and returns nothing when it does not fit, so that a caller can leave the field
 * alone; the optional kinds and reals also accept null as unset. Fare lines go member by member
 * through setFareLine, whose case numbers are places in kFareLineKeys, the same ones write() uses,
 * so table, writer and switch must keep one order.
 */
#include "VO/StoredValue.hpp"

#include <cmath>
#include <limits>

StoredScalar StoredScalar::of(const rt::Value& v) {
    if (v.isBool()) return of(v.asBool());
    if (v.isNumber()) return of(v.asNumber());
    if (v.isString()) return of(std::string_view(v.asString()));
    if (v.isDate()) return of(v.asDate());
    if (v.isNull()) return null();
    // Lists and records end up as Other, a kind that no decoder here accepts.
    return {Kind::Other, false, 0, {}, {}};
}

std::optional<std::string> StoredValue::text(const StoredScalar& v) {
    if (v.kind == StoredScalar::Kind::Text) return std::string(v.text);
    return std::nullopt;
}

// Two layers: the outer one is empty when the type is wrong, the inner one when the stored value
// is null. A caller must test the outer one first, or a wrong type would look like an unset text.
std::optional<std::optional<std::string>> StoredValue::optionalText(const StoredScalar& v) {
    if (v.kind == StoredScalar::Kind::Null) return std::optional<std::string>();
    if (v.kind == StoredScalar::Kind::Text) return std::optional<std::string>(std::in_place, v.text);
    return std::nullopt;
}

std::optional<std::optional<rt::Date>> StoredValue::date(const StoredScalar& v) {
    if (v.kind == StoredScalar::Kind::Null) return std::optional<rt::Date>();
    if (v.kind == StoredScalar::Kind::Date) return std::optional<rt::Date>(v.date);
    rt::Date d;
    // `d` counts only if the parse succeeds; text that is no ISO date is refused like a wrong
    // type.
    if (v.kind == StoredScalar::Kind::Text && rt::parseIso(v.text, d)) return std::optional<rt::Date>(d);
    return std::nullopt;
}

std::optional<double> StoredValue::real(const StoredScalar& v) {
    // Not-a-number is stored as null, infinities as text (JSON has no number for them).
    if (v.kind == StoredScalar::Kind::Null) return std::numeric_limits<double>::quiet_NaN();
    if (v.kind == StoredScalar::Kind::Number) return v.number;
    if (v.kind == StoredScalar::Kind::Text && v.text == "Infinity") return std::numeric_limits<double>::infinity();
    // These two spellings are the only texts that read as a real; a number written as text, such
    // as "1.5", is refused.
    if (v.kind == StoredScalar::Kind::Text && v.text == "-Infinity") return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

std::optional<int> StoredValue::integer(const StoredScalar& v) {
    if (v.kind != StoredScalar::Kind::Number) return std::nullopt;
    // Cuts towards zero: 2.9 gives 2 and -2.9 gives -2. The range is checked while the value is
    // still a double, because converting one that does not fit an int is undefined.
    double d = std::trunc(v.number);
    if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(d);
}

std::optional<bool> StoredValue::boolean(const StoredScalar& v) {
    if (v.kind == StoredScalar::Kind::Bool) return v.flag;
    return std::nullopt;
}

std::optional<std::vector<FareLine>> StoredValue::fareLines(const StoredScalar& v) {
    if (v.kind == StoredScalar::Kind::Null) return std::vector<FareLine>();
    return std::nullopt;
}

void StoredValue::write(const std::vector<FareLine>& lines, rt::ValueWriter& w) {
    w.beginArray();
    for (const FareLine& l : lines) {
        w.beginObject();
        w.key(kFareLineKeys[0]);
        // The kind is stored by its name, which setFareLine looks up again with fareLineKindNamed.
        w.text(storedName(l.kind));
        w.key(kFareLineKeys[1]);
        w.text(l.label);
        w.key(kFareLineKeys[2]);
        w.text(l.tariff);
        w.key(kFareLineKeys[3]);
        w.number(l.quantity);
        w.key(kFareLineKeys[4]);
        w.number(l.rate);
        w.key(kFareLineKeys[5]);
        w.number(l.amount);
        w.endObject();
    }
    w.endArray();
}

FieldSet StoredValue::setFareLine(FareLine& line, std::size_t key, const StoredScalar& v) {
    FieldSet set;
    auto takeText = [&](std::string& into) {
        if (auto t = text(v)) into = std::move(*t), set.taken = true;
    };
    auto takeReal = [&](double& into) {
        // A stored null is taken as well, and sets the member to not-a-number.
        if (auto d = real(v)) into = *d, set.taken = true;
    };
    switch (key) {
    case 0:
        // Both steps must succeed: for a text that names no kind, the line keeps its kind and
        // `taken` stays false, just as for a value that is no text.
        if (auto t = text(v))
            if (auto k = fareLineKindNamed(*t)) line.kind = *k, set.taken = true;
        break;
    case 1:
        takeText(line.label);
        break;
    case 2:
        takeText(line.tariff);
        break;
    case 3:
        takeReal(line.quantity);
        break;
    case 4:
        takeReal(line.rate);
        break;
    case 5:
        takeReal(line.amount);
        break;
    default:
        break;
    }
    return set;
}
