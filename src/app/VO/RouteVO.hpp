#pragma once
// One finished trip: start and end point, the tariff in force, distance, time, fare and
// driver. Every property has a read (name()) and a write (name(value)); a write that
// changes the value notifies. The end coordinates are spelled zielletzlat / zielletzlon:
// those names are part of the stored format.
//
// How the distance was measured came later, so a route stored before lacks it:
//   distancerule  the rule that measured the distance: "speed" (the receiver's speed) or
//                 "positions" (the distances between fixes); unset: unknown
//   fixshare      percent of the trip's seconds with a position fix; unset: unknown
//   tripid        the trip's own id (a UUID made at its start, kept through a checkpoint
//                 and its recovery); unset on routes recorded before
// and so do its tariff by name and its fare line by line (fareLinesOf derives the lines
// of a route stored without them):
//   tariffname    the tariff plan the trip started on; unset: the one tariff of before
//   vatrate       the VAT rate of that plan, in percent (0: none); unset: unknown
//   farelines     the fare's lines (eigeneKlasse/FareLines.hpp); empty: not stored
// and its receipt's number and how it was paid:
//   receiptnumber the number the record got when it was recorded; 0: none (recorded
//                 before numbers were given)
//   payment       "cash" or "card" as the driver chose; unset or empty: not chosen
// and its path:
//   trace         the name of its trace in the data folder ("traces/<trip id>",
//                 rt::TraceStore); unset: none was recorded
#include <memory>
#include <span>
#include <string_view>

#include "VO/ObservableRecord.hpp"
#include "eigeneKlasse/FareLines.hpp"

// Every property, once, in the stored order: X(type, name), or X(type, name, Optional)
// for one that a stored record may lack.
#define ROUTEVO_PROPERTIES(X)         \
    X(Text, startadresse)             \
    X(Text, startgenauigkeit)         \
    X(DateValue, startdate)           \
    X(double, startletztlat)          \
    X(double, startletztlon)          \
    X(Text, zieladresse)              \
    X(Text, zielgenauigkeit)          \
    X(DateValue, zieldate)            \
    X(double, zielletzlat)            \
    X(double, zielletzlon)            \
    X(Text, currency)                 \
    X(Text, unit)                     \
    X(double, baseprice)              \
    X(double, cost)                   \
    X(double, waitingprice)           \
    X(double, freeseconds)            \
    X(double, gesamtbetrag)           \
    X(double, gefahreneStrecke)       \
    X(double, gefahreneZeit)          \
    X(Text, drivername)               \
    X(int, driver_id)                 \
    X(Text, distancerule, Optional)   \
    X(double, fixshare, Optional)     \
    X(Text, tripid, Optional)         \
    X(Text, tariffname, Optional)     \
    X(double, vatrate, Optional)      \
    X(FareLines, farelines, Optional) \
    X(int, receiptnumber, Optional)   \
    X(Text, payment, Optional)        \
    X(Text, trace, Optional)

class RouteVO : public ObservableRecord {
public:
    using FareLines = std::vector<FareLine>;  // unset: empty

    RouteVO() = default;

    ROUTEVO_PROPERTIES(OBSERVABLE_RECORD_ACCESSORS)

    // A fresh record with every property of this one, and no listeners.
    std::shared_ptr<RouteVO> copy() const;

    // Every property by its stored name, in order.
    void writeTo(rt::ValueWriter& w) const;
    rt::Value toValue() const;
    // Writes one stored property through its write; nothing is written for an unknown
    // name or a value of the wrong type.
    FieldSet setByName(std::string_view name, const StoredScalar& v);
    // The stored properties, in order.
    static std::span<const RecordField<RouteVO>> fields();

private:
    ROUTEVO_PROPERTIES(OBSERVABLE_RECORD_MEMBER)
};
