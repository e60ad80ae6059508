/*
 * Looks up and sets object members, compares values and streams them to a writer. Kinds are told
 * apart by the variant's index, so the case numbers here depend on the order of its alternatives
 * in the header. Comparing and writing recurse into arrays and objects.
 */
#include "Value.hpp"

#include <cmath>

#include "ValueWriter.hpp"

namespace rt {

const Value* Value::find(const std::string& key) const {
    if (!isObject()) return nullptr;
    for (const auto& [k, v] : asObject())
        if (k == key) return &v;
    return nullptr;
}

// An existing key keeps its place and gets the new value; a new key goes to the end. A value that
// is neither null nor an object is left as it was.
void Value::set(const std::string& key, Value v) {
    if (isNull()) v_ = Object{};
    if (!isObject()) return;
    for (auto& [k, old] : asObject())
        if (k == key) {
            old = std::move(v);
            return;
        }
    asObject().emplace_back(key, std::move(v));
}

bool Value::operator==(const Value& o) const {
    if (v_.index() != o.v_.index()) return false;
    if (isNumber()) {
        double a = asNumber(), b = o.asNumber();
        return a == b || (std::isnan(a) && std::isnan(b));
    }
    if (isArray()) {
        const auto &a = asArray(), &b = o.asArray();
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!(a[i] == b[i])) return false;
        return true;
    }
    if (isObject()) {
        const auto &a = asObject(), &b = o.asObject();
        if (a.size() != b.size()) return false;
        // Members are compared by position, so {a:1, b:2} and {b:2, a:1} are unequal.
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].first != b[i].first || !(a[i].second == b[i].second)) return false;
        return true;
    }
    switch (v_.index()) {
    case 0:
        return true;
    case 1:
        return asBool() == o.asBool();
    case 3:
        return asString() == o.asString();
    case 4:
        return asDate() == o.asDate();
    }
    return false;
}

void Value::writeTo(ValueWriter& w) const {
    // Containers are opened, filled and closed in order, and a key is handed over right before its
    // value, as the writer expects.
    switch (v_.index()) {
    case 0:
        w.null();
        break;
    case 1:
        w.boolean(asBool());
        break;
    case 2:
        w.number(asNumber());
        break;
    case 3:
        w.text(asString());
        break;
    case 4:
        w.date(asDate());
        break;
    case 5:
        w.beginArray();
        for (const auto& e : asArray()) e.writeTo(w);
        w.endArray();
        break;
    case 6:
        w.beginObject();
        for (const auto& [k, e] : asObject()) {
            w.key(k);
            e.writeTo(w);
        }
        w.endObject();
        break;
    }
}

}  // namespace rt
