/*
 * Writes the settings and lists as one object and sets single settings by name. The plain settings
 * go through the table from fields(), while the lists and the fleet's id are written by hand after
 * them. Optional parts get no key at all while they are empty.
 */
#include "VO/Speicher.hpp"

#include "VO/FleetDeletionVO.hpp"
#include "VO/FleetPaymentVO.hpp"
#include "VO/PositionVO.hpp"
#include "VO/RouteVO.hpp"
#include "VO/StoredPlans.hpp"

const char* const Speicher::kCheckpoint = "laufendeFahrt";
const char* const Speicher::kFleetMeterId = "fleetMeterId";
const char* const Speicher::kFleetTrips = "fleetTrips";
const char* const Speicher::kFleetDeletions = "fleetDeletions";
const char* const Speicher::kFleetPayments = "fleetPayments";

std::span<const RecordField<Speicher>> Speicher::fields() {
#define SPEICHER_FIELD(type, name, appDefault, recordDefault, load, ...) \
    RecordField<Speicher>{#name, &Speicher::name __VA_OPT__(, Presence::__VA_ARGS__)},
    // driverimgurl stands outside the settings list, so it is put in front by hand and becomes the
    // first key written.
    static const RecordField<Speicher> table[] = {{"driverimgurl", &Speicher::driverimgurl},
                                                  SPEICHER_SETTINGS(SPEICHER_FIELD)};
#undef SPEICHER_FIELD
    return table;
}

namespace {
template <class VO>
void writeList(const std::vector<std::shared_ptr<VO>>& list, rt::ValueWriter& w) {
    w.beginArray();
    // Entries are dereferenced unchecked, so a list must not hold a null pointer; an empty list
    // gives an empty array.
    for (const auto& vo : list) vo->writeTo(w);
    w.endArray();
}
}  // namespace

void Speicher::writeTo(rt::ValueWriter& w) const {
    w.beginObject();
    // A setting added later is left out while it holds nothing, so that a record stored
    // before it is written back as it was read.
    StoredValue::writeFields(*this, fields(), w, StoredValue::UnsetOptional::LeaveOut);
    // Both of these lists are written even when empty, unlike the ones below.
    w.key("routeArray");
    writeList(routeArray, w);
    w.key("positionarr");
    writeList(positionarr, w);
    if (!tarifplaene.empty()) {
        w.key(StoredPlans::kList);
        // The chosen index goes out together with the plans, so without plans tarifwahl is not
        // written either.
        StoredPlans::write(tarifplaene, tarifwahl, w);
    }
    // Tests whether an id is set, not its length: an empty but set text would still be written.
    if (fleetMeterId) {
        w.key(kFleetMeterId);
        w.text(*fleetMeterId);
    }
    if (!fleetTrips.empty()) {
        w.key(kFleetTrips);
        writeList(fleetTrips, w);
    }
    if (!fleetDeletions.empty()) {
        w.key(kFleetDeletions);
        writeList(fleetDeletions, w);
    }
    if (!fleetPayments.empty()) {
        w.key(kFleetPayments);
        writeList(fleetPayments, w);
    }
    w.endObject();
}

FieldSet Speicher::setByName(std::string_view name, const StoredScalar& v) {
    // A plain assignment, since this class has no listeners to notify. The lists are not in
    // fields(), so "routeArray" counts as an unknown name here.
    return StoredValue::decodeOne(*this, fields(), name, v,
                                  [](auto& field, auto value, std::string_view) { field = std::move(value); });
}
