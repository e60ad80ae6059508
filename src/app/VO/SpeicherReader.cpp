// The reader follows the stored record as the store streams it: a stack of the objects
// and lists open, each with the record it fills. Nothing is built as an intermediate
// value, so a large record costs no more than its records themselves.
#include "VO/SpeicherReader.hpp"

#include <algorithm>
#include <iterator>
#include <memory>

#include "VO/FleetDeletionVO.hpp"
#include "VO/FleetPaymentVO.hpp"
#include "VO/PositionVO.hpp"
#include "VO/RouteVO.hpp"
#include "VO/Speicher.hpp"
#include "VO/StoredPlans.hpp"

namespace {
const std::string kRoutes = "routeArray";
const std::string kPositions = "positionarr";
const std::string kFareLines = "farelines";

// The record's two lists, after the fields of its table.
int listField(std::string_view key) {
    // The numbers carry on where the table's own end, so that one set of bits serves both. With a
    // table of 23 fields, places 0 to 22, routeArray is 23 and positionarr 24. -1 stands for a key
    // that is neither list.
    const int n = static_cast<int>(Speicher::fields().size());
    return key == kRoutes ? n : key == kPositions ? n + 1 : -1;
}

// The running trip's checkpoint and the fleet's entries, after the lists.
int checkpointField() { return static_cast<int>(Speicher::fields().size()) + 2; }
// With 23 table fields the checkpoint has 25, these four 26 to 29 and the plans 30. The number
// depends only on the key, so the same call serves to recognise a key and to mark it as met.
int fleetField(std::string_view key) {
    const int n = checkpointField() + 1;
    return key == Speicher::kFleetMeterId     ? n
           : key == Speicher::kFleetTrips     ? n + 1
           : key == Speicher::kFleetDeletions ? n + 2
           : key == Speicher::kFleetPayments  ? n + 3
                                              : -1;
}
// The tariff plans, after the fleet's entries.
int plansField() { return checkpointField() + 5; }

// A field of a table, or one of the record's lists or its checkpoint, is one bit of a 64-bit set.
std::uint64_t bit(int field) { return std::uint64_t(1) << field; }
#define SPEICHER_READER_ONE(...) +1
// The macro turns each setting into +1, so the 22 settings count as 22 and the sum is 31. Shifting
// a 64-bit value by 64 or more is undefined, so a table that outgrows the set must fail here and
// not in bit().
static_assert(1 + (0 SPEICHER_SETTINGS(SPEICHER_READER_ONE)) + 3 + 4 + 1 <= 64,
              "driverimgurl, the settings, the lists, the checkpoint, the fleet's entries, the plans");
static_assert((0 ROUTEVO_PROPERTIES(SPEICHER_READER_ONE)) <= 64);
static_assert((0 POSITIONVO_PROPERTIES(SPEICHER_READER_ONE)) <= 64);
#undef SPEICHER_READER_ONE

// The first field of R's table that a stored R must hold and `seen` lacks; empty for none.
template <class R>
std::string_view missingIn(std::uint64_t seen) {
    const auto fields = R::fields();
    // Built on the first call and kept, one mask for each record type R; it relies on R's table
    // never changing while the program runs.
    static const std::uint64_t need = [&] {
        std::uint64_t m = 0;
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].presence == Presence::Required) m |= bit(static_cast<int>(i));
        return m;
    }();
    if ((seen & need) == need) return {};
    // The loop needs no bound: the test above has shown that at least one required bit is lacking,
    // and the loop stops at the lowest such bit.
    for (std::size_t i = 0;; ++i)
        if ((need & ~seen) & bit(static_cast<int>(i))) return fields[i].name;
}

// The two lists have no row in the table, so they are checked after it. The checkpoint, the
// fleet's entries and the plans are not checked here, which is what makes them optional.
std::string_view missingInRecord(std::uint64_t seen) {
    const std::string_view field = missingIn<Speicher>(seen);
    if (!field.empty()) return field;
    if (!(seen & bit(listField(kRoutes)))) return kRoutes;
    if (!(seen & bit(listField(kPositions)))) return kPositions;
    return {};
}
}  // namespace

// Only the first thing not understood is kept: it is what the store names when it keeps
// the present file aside.
void SpeicherReader::miss(const std::string& what) {
    if (missed_.empty()) missed_ = what;
}

// A field met a second time is not taken again: the first stands, and the file is noted.
bool SpeicherReader::firstTime(Open& top, int field) {
    // A key without a place (-1) has no bit, and shifting by a negative number is undefined.
    // Letting it through leaves it to the caller to note it as unknown, as take does when
    // setByName refuses it.
    if (field < 0) return true;
    if (top.seen & bit(field)) {
        miss("field \"" + std::string(key_) + "\" repeated");
        return false;
    }
    top.seen |= bit(field);
    return true;
}

// The last branch takes every other level for a stored route, so call it only with Checkpoint,
// FleetTrip or Route, and while that record is still the last one of its list.
RouteVO& SpeicherReader::routeOf(Level level) {
    return level == Level::Checkpoint  ? *into_.laufendeFahrt
           : level == Level::FleetTrip ? *into_.fleetTrips.back()
                                       : *into_.routeArray.back();
}

template <std::size_t N, class Set>
void SpeicherReader::keyedScalar(Open& top, const std::string_view (&keys)[N], const char* what, Set&& set) {
    // The place of the key in `keys` serves twice: as its bit in `seen`, which missingKey reads
    // back when the record closes, and as the number handed to `set`.
    const auto at = std::find(std::begin(keys), std::end(keys), key_);
    if (at == std::end(keys)) return miss(std::string(what) + " field \"" + std::string(key_) + "\" unknown");
    const auto key = static_cast<std::size_t>(at - std::begin(keys));
    // The bit is set before the value is tried. A field with an unusable value therefore counts as
    // met: close() does not also call it missing, and a second one does not replace it.
    if (!firstTime(top, static_cast<int>(key))) return;
    if (!set(key).taken) miss(std::string(what) + " field \"" + std::string(key_) + "\" holds a value it cannot hold");
}

template <std::size_t N>
std::string_view SpeicherReader::missingKey(const Open& done, const std::string_view (&keys)[N]) {
    // There is no Presence for these members, so each of them is required; the first one lacking,
    // in the order of `keys`, is the one named.
    for (std::size_t i = 0; i < N; ++i)
        if (!(done.seen & bit(static_cast<int>(i)))) return keys[i];
    return {};
}

template <class R>
void SpeicherReader::take(R& record, Open& top, const StoredScalar& v) {
    // The place in R's table is the bit that missingIn tests later, so both must go by the same
    // table.
    if (!firstTime(top, StoredValue::find(R::fields(), key_))) return;
    const FieldSet set = record.setByName(key_, v);
    if (!set.taken) return miss("field \"" + std::string(key_) + "\" unknown, or a value it cannot hold");
    // The value has been set all the same. A stored 2.7 for an int field, for example, arrives as
    // 2 with `exact` false, and the note records that the file held something else.
    if (!set.exact) miss("field \"" + std::string(key_) + "\" does not hold its value as stored");
}

void SpeicherReader::scalar(const StoredScalar& v) {
    // Nothing is open when the entry as a whole is a single value, so there is no record to put it
    // in.
    if (open_.empty()) return miss("the record is not an object");
    Open& top = open_.back();
    switch (top.level) {
    case Level::Record:
        // The meter id is marked with its place among the fleet's entries, not one from the table,
        // so it is handled before take() would look it up there. Only text will do: a stored null
        // is noted as the wrong type.
        if (key_ == Speicher::kFleetMeterId) {
            if (!firstTime(top, fleetField(key_))) return;
            if (v.kind != StoredScalar::Kind::Text)
                return miss("field \"" + std::string(key_) + "\" of the wrong type");
            into_.fleetMeterId = std::string(v.text);
            return;
        }
        return take(into_, top, v);
    // Here and below, back() is the record being read: open() appended it when its object began,
    // and the next one is appended only after it has closed.
    case Level::FleetTrip:
        return take(*into_.fleetTrips.back(), top, v);
    case Level::FleetDeletion:
        return take(*into_.fleetDeletions.back(), top, v);
    case Level::FleetPayment:
        return take(*into_.fleetPayments.back(), top, v);
    case Level::Route:
        return take(*into_.routeArray.back(), top, v);
    case Level::Checkpoint:
        return take(*into_.laufendeFahrt, top, v);
    case Level::Position:
        return take(*into_.positionarr.back(), top, v);
    case Level::FareLine:
        return keyedScalar(top, StoredValue::kFareLineKeys, "fare line",
                           [&](std::size_t key) { return StoredValue::setFareLine(lines_.back(), key, v); });
    case Level::Plan: {
        // The plan being read is the last of the list, so its index is the size less one. With two
        // plans read, the second has index 1.
        const std::size_t index = into_.tarifplaene.size() - 1;
        return keyedScalar(top, StoredPlans::kPlanKeys, "tariff plan", [&](std::size_t key) {
            bool chosen = false;
            const FieldSet set = StoredPlans::setPlan(into_.tarifplaene.back(), chosen, key, v);
            // `chosen` becomes true only when the member now read is a stored true. Other members,
            // and a stored false, leave tarifwahl alone; if several plans are marked, the last one
            // read stands.
            if (chosen) into_.tarifwahl = index;
            return set;
        });
    }
    case Level::Extra:
        return keyedScalar(top, StoredPlans::kExtraKeys, "extra", [&](std::size_t key) {
            return StoredPlans::setExtra(into_.tarifplaene.back().extras.back(), key, v);
        });
    case Level::Plans:
    case Level::Extras:
    case Level::Routes:
    case Level::Positions:
    case Level::FareLines:
    case Level::FleetTrips:
    case Level::FleetDeletions:
    case Level::FleetPayments:
        return miss("a list element that is not a record");
    // Whatever made this level skipped was noted when it was opened, so its contents pass without
    // a further note.
    case Level::Skipped:
        return;
    }
}

void SpeicherReader::open(bool array) {
    // The outermost value: an object becomes the record or, for a checkpoint entry, a fresh route.
    // A list is pushed as Skipped, so that its contents are passed over and its end finds a level
    // to pop.
    if (open_.empty()) {
        if (array) miss("the record is not an object");
        Level level = array ? Level::Skipped : Level::Record;
        if (!array && entry_ == Entry::Checkpoint) {
            into_.laufendeFahrt = std::make_shared<RouteVO>();
            level = Level::Checkpoint;
        }
        open_.push_back({level});
        return;
    }
    Open& top = open_.back();
    // Skipped is the starting point for every case below: a branch that notes a fault or meets a
    // repeated field just breaks, and the whole nested value is then passed over.
    Level next = Level::Skipped;
    switch (top.level) {
    case Level::Record:
        // A stored list replaces what the record held; its elements become fresh
        // records, filled field by field as they arrive.
        if (array && listField(key_) >= 0) {
            // The check must come before the clear below, or a repeated list would wipe out the
            // first one, which is the one to stand.
            if (!firstTime(top, listField(key_))) break;
            next = key_ == kRoutes ? Level::Routes : Level::Positions;
            if (next == Level::Routes)
                into_.routeArray.clear();
            else
                into_.positionarr.clear();
        } else if (array && key_ == StoredPlans::kList) {
            if (!firstTime(top, plansField())) break;
            into_.tarifplaene.clear();
            next = Level::Plans;
        } else if (!array && key_ == Speicher::kCheckpoint) {
            // Optional: a running trip's checkpoint, with a route's fields.
            if (!firstTime(top, checkpointField())) break;
            into_.laufendeFahrt = std::make_shared<RouteVO>();
            next = Level::Checkpoint;
        } else if (array && fleetField(key_) >= 0 && key_ != Speicher::kFleetMeterId) {
            // Optional: the fleet's outbox.
            if (!firstTime(top, fleetField(key_))) break;
            next = key_ == Speicher::kFleetTrips       ? Level::FleetTrips
                   : key_ == Speicher::kFleetDeletions ? Level::FleetDeletions
                                                       : Level::FleetPayments;
        } else {
            // A known field in the wrong shape also ends here, such as routeArray holding an
            // object or the checkpoint holding a list.
            miss("field \"" + std::string(key_) + "\" unknown or of the wrong type");
        }
        break;
    case Level::Routes:
    case Level::Positions:
        if (array) {
            miss("a list element that is not a record");
        } else if (top.level == Level::Routes) {
            into_.routeArray.push_back(std::make_shared<RouteVO>());
            next = Level::Route;
        } else {
            into_.positionarr.push_back(std::make_shared<PositionVO>());
            next = Level::Position;
        }
        break;
    case Level::FleetTrips:
    case Level::FleetDeletions:
    case Level::FleetPayments:
        if (array) {
            miss("a list element that is not a record");
        } else if (top.level == Level::FleetTrips) {
            into_.fleetTrips.push_back(std::make_shared<RouteVO>());
            next = Level::FleetTrip;
        } else if (top.level == Level::FleetDeletions) {
            into_.fleetDeletions.push_back(std::make_shared<FleetDeletionVO>());
            next = Level::FleetDeletion;
        } else {
            into_.fleetPayments.push_back(std::make_shared<FleetPaymentVO>());
            next = Level::FleetPayment;
        }
        break;
    case Level::Route:
    case Level::Checkpoint:
    case Level::FleetTrip:
        // A route's fare lines: a list of records, gathered until it closes.
        if (array && key_ == kFareLines) {
            // The fare lines have a row in the route's table, so their bit is the one
            // missingIn<RouteVO> tests when the route closes.
            if (!firstTime(top, StoredValue::find(RouteVO::fields(), key_))) break;
            // One buffer does for all routes, since a list of fare lines cannot hold another
            // route; it must start empty for each list.
            lines_.clear();
            next = Level::FareLines;
            break;
        }
        miss("field \"" + std::string(key_) + "\" of the wrong type");
        break;
    case Level::FareLines:
        if (array) {
            miss("a list element that is not a record");
        } else {
            lines_.emplace_back();
            next = Level::FareLine;
        }
        break;
    case Level::Plans:
        if (array) {
            miss("a list element that is not a record");
        } else {
            into_.tarifplaene.emplace_back();
            next = Level::Plan;
        }
        break;
    case Level::Plan:
        if (array && key_ == StoredPlans::kExtras) {
            const auto& keys = StoredPlans::kPlanKeys;
            // The search cannot fail, as kExtras is the last of kPlanKeys: it gives 15, the bit
            // that missingKey looks for when the plan closes.
            if (!firstTime(top, static_cast<int>(std::find(std::begin(keys), std::end(keys), key_) - std::begin(keys))))
                break;
            into_.tarifplaene.back().extras.clear();
            next = Level::Extras;
            break;
        }
        miss("tariff plan field \"" + std::string(key_) + "\" of the wrong type");
        break;
    case Level::Extras:
        if (array) {
            miss("a list element that is not a record");
        } else {
            into_.tarifplaene.back().extras.emplace_back();
            next = Level::Extra;
        }
        break;
    // These records have only scalar members, so a list or object within one is noted and passed
    // over whole.
    case Level::Position:
    case Level::FareLine:
    case Level::Extra:
    case Level::FleetDeletion:
    case Level::FleetPayment:
        miss("field \"" + std::string(key_) + "\" of the wrong type");
        break;
    case Level::Skipped:
        break;
    }
    // This comes last because push_back may move the vector's storage, after which `top` would
    // dangle. A level is pushed even for a skipped value, so that each close() pops the level its
    // own open() made.
    open_.push_back({next});
}

// Each record must have had every required field: a missing one is noted, though what was
// read is kept (the missing field keeps its default).
void SpeicherReader::close() {
    if (open_.empty()) return;
    // Taken as a copy, because pop_back destroys the element while its level and `seen` are still
    // needed below.
    const Open done = open_.back();
    open_.pop_back();
    std::string_view missing;
    const char* what = "";
    switch (done.level) {
    case Level::Record:
        // A head is checked against the table alone, as it ends before the two lists.
        missing = entry_ == Entry::Head ? missingIn<Speicher>(done.seen) : missingInRecord(done.seen);
        what = "the record";
        break;
    case Level::Route:
    case Level::Checkpoint:
    case Level::FleetTrip:
        missing = missingIn<RouteVO>(done.seen), what = "a route";
        break;
    case Level::FleetDeletion:
        missing = missingIn<FleetDeletionVO>(done.seen), what = "a deletion";
        break;
    case Level::FleetPayment:
        missing = missingIn<FleetPaymentVO>(done.seen), what = "a payment";
        break;
    case Level::Position:
        missing = missingIn<PositionVO>(done.seen), what = "a position";
        break;
    case Level::FareLines:
        // The list itself has been popped, so the top is now the route that holds it. The lines go
        // over in one piece through the route's setter, and an empty list sets no lines.
        routeOf(open_.back().level).farelines(std::move(lines_));
        // A vector that has been moved from is valid, but its contents are unspecified; clearing
        // makes it surely empty.
        lines_.clear();
        return;
    case Level::FareLine:
        missing = missingKey(done, StoredValue::kFareLineKeys), what = "a fare line";
        break;
    case Level::Plan:
        missing = missingKey(done, StoredPlans::kPlanKeys), what = "a tariff plan";
        break;
    case Level::Extra:
        missing = missingKey(done, StoredPlans::kExtraKeys), what = "an extra";
        break;
    // The other lists and skipped values have no fields of their own to miss.
    default:
        return;
    }
    // Inner records close before the one around them, so a field missing from a route is noted
    // ahead of one missing from the record, and miss() keeps the earlier note.
    if (!missing.empty()) miss(std::string(what) + " without field \"" + std::string(missing) + "\"");
}
