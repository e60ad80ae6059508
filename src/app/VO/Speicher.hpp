#pragma once
// The stored record: the saved settings and both stored lists, as one entry of the local
// store. A fresh Speicher holds the record's own defaults; two of them differ from the
// global state's (gwarnungakust true, backgoundurl_appstorage empty text).
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "VO/SpeicherSettings.hpp"
#include "VO/StoredValue.hpp"
#include "eigeneKlasse/TariffPlan.hpp"
#include "runtime/ValueWriter.hpp"

class RouteVO;
class PositionVO;
class FleetDeletionVO;
class FleetPaymentVO;

class Speicher {
public:
    std::string driverimgurl = "assets/driver.png";  // always written like this, never read
#define SPEICHER_MEMBER(type, name, appDefault, recordDefault, load, ...) type name = recordDefault;
    SPEICHER_SETTINGS(SPEICHER_MEMBER)
#undef SPEICHER_MEMBER
    std::vector<std::shared_ptr<RouteVO>> routeArray;      // newest first
    std::vector<std::shared_ptr<PositionVO>> positionarr;  // newest first
    // A running trip's checkpoint, as a record written by an earlier version held it last
    // (now it is stored on its own, see MySO); never written with the record.
    std::shared_ptr<RouteVO> laufendeFahrt;
    // The tariff plans, written only when there are any (AppVars::tarifplaene), and the
    // one chosen by hand.
    std::vector<TariffPlan> tarifplaene;
    std::size_t tarifwahl = 0;
    // The fleet's outbox and the meter's id there, written only while they hold something,
    // so that a meter without a fleet database writes what it always wrote.
    std::optional<std::string> fleetMeterId;
    std::vector<std::shared_ptr<RouteVO>> fleetTrips;              // oldest first
    std::vector<std::shared_ptr<FleetDeletionVO>> fleetDeletions;  // oldest first
    std::vector<std::shared_ptr<FleetPaymentVO>> fleetPayments;    // oldest first

    // Every field by name, in order, the lists last: written straight from the records.
    void writeTo(rt::ValueWriter& w) const;
    // Sets the field called `name`, which is no list, from a stored value; for an unknown
    // name or a value of the wrong type the field keeps what it holds.
    FieldSet setByName(std::string_view name, const StoredScalar& v);

    static std::span<const RecordField<Speicher>> fields();  // all but the two lists
    static const char* const kCheckpoint;                    // the checkpoint's key
    static const char *const kFleetMeterId, *const kFleetTrips, *const kFleetDeletions, *const kFleetPayments;
};
