/*
 * Writes the tariff plans as a list of objects and sets a plan or an extra from stored scalars,
 * one member at a time. Both directions go by a member's place in kPlanKeys and kExtraKeys, so the
 * order of those tables, the writes and the switch must change together. Values pass through small
 * checks that either accept them unchanged or leave the field as it was. Which plan is chosen is
 * no part of a plan: it is written as a flag on each and handed back to the caller as one.
 */
#include "VO/StoredPlans.hpp"

#include <cmath>

namespace {
// An amount or rate of a plan: a finite number of 0 or more.
std::optional<double> amount(const StoredScalar& v) {
    // The finite check keeps out not-a-number and infinity. Null and the text "Infinity", which
    // StoredValue::real would take, are refused here too.
    if (v.kind == StoredScalar::Kind::Number && std::isfinite(v.number) && v.number >= 0) return v.number;
    return std::nullopt;
}
std::optional<int> whole(const StoredScalar& v, int limit) {
    // `limit` itself is out of range. integer() cuts off a fraction, so the last comparison is
    // what refuses one: 2.5 becomes 2, and 2 is not 2.5.
    const auto i = StoredValue::integer(v);
    if (i && *i >= 0 && *i < limit && *i == v.number) return i;
    return std::nullopt;
}
template <class T>
FieldSet taking(T& into, std::optional<T> value) {
    // Without a value the field keeps what it held and the result says not taken. `exact` can be
    // true otherwise, since the checks refuse a value and do not alter it.
    if (!value) return {};
    into = std::move(*value);
    return {true, true};
}
}  // namespace

void StoredPlans::write(const std::vector<TariffPlan>& plans, std::size_t chosen, rt::ValueWriter& w) {
    w.beginArray();
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const TariffPlan& p = plans[i];
        w.beginObject();
        const auto& k = kPlanKeys;
        w.key(k[0]), w.text(p.name);
        w.key(k[1]), w.number(p.grundpreis);
        w.key(k[2]), w.number(p.preis);
        w.key(k[3]), w.number(p.wartezeit);
        w.key(k[4]), w.number(p.freieSekunden);
        w.key(k[5]), w.number(p.vatrate);
        w.key(k[6]), w.boolean(p.waitingOnlyWhenSlow);
        w.key(k[7]), w.boolean(p.flat);
        w.key(k[8]), w.number(p.flatPrice);
        w.key(k[9]), w.number(p.minimum);
        w.key(k[10]), w.number(p.roundingStep);
        w.key(k[11]), w.number(p.days);
        w.key(k[12]), w.number(p.fromMinute);
        w.key(k[13]), w.number(p.toMinute);
        // One plan at most gets true; with `chosen` at or past the end of the list, none does.
        w.key(k[14]), w.boolean(i == chosen);
        w.key(k[15]);
        w.beginArray();
        for (const TariffPlan::Extra& e : p.extras) {
            w.beginObject();
            w.key(kExtraKeys[0]), w.text(e.name);
            w.key(kExtraKeys[1]), w.number(e.price);
            w.endObject();
        }
        w.endArray();
        w.endObject();
    }
    w.endArray();
}

FieldSet StoredPlans::setPlan(TariffPlan& p, bool& chosen, std::size_t key, const StoredScalar& v) {
    // 1440, as an excluded limit: minutes 0 to 1439 are taken.
    constexpr int kMinutes = 24 * 60;
    switch (key) {
    case 0:
        return taking(p.name, StoredValue::text(v));
    case 1:
        return taking(p.grundpreis, amount(v));
    case 2:
        return taking(p.preis, amount(v));
    case 3:
        return taking(p.wartezeit, amount(v));
    case 4:
        return taking(p.freieSekunden, amount(v));
    case 5:
        return taking(p.vatrate, amount(v));
    case 6:
        return taking(p.waitingOnlyWhenSlow, StoredValue::boolean(v));
    case 7:
        return taking(p.flat, StoredValue::boolean(v));
    case 8:
        return taking(p.flatPrice, amount(v));
    case 9:
        return taking(p.minimum, amount(v));
    case 10:
        return taking(p.roundingStep, amount(v));
    case 11:
        // 0 to 127 are taken, the numbers that fit in seven bits.
        return taking(p.days, whole(v, 128));
    case 12:
        return taking(p.fromMinute, whole(v, kMinutes));
    case 13:
        return taking(p.toMinute, whole(v, kMinutes));
    case 14:
        return taking(chosen, StoredValue::boolean(v));
    default:
        return {};  // the extras are a list, no scalar
    }
}

FieldSet StoredPlans::setExtra(TariffPlan::Extra& e, std::size_t key, const StoredScalar& v) {
    if (key == 0) return taking(e.name, StoredValue::text(v));
    if (key == 1) return taking(e.price, amount(v));
    return {};
}
