#include "eigeneKlasse/FleetRow.hpp"

#include <charconv>
#include <cmath>
#include <optional>

#include "VO/FleetDeletionVO.hpp"
#include "VO/RouteVO.hpp"
#include "runtime/Date.hpp"
#include "runtime/Utf8.hpp"

namespace {
using Value = std::optional<std::string>;

Value text(const std::optional<std::string>& s) {
    if (!s) return std::nullopt;
    if (rt::utf8::valid(*s) && s->find('\0') == std::string::npos) return *s;
    std::u32string cps = rt::utf8::decode(*s);  // malformed bytes become U+FFFD
    std::erase(cps, U'\0');
    return rt::utf8::encode(cps);
}

Value number(double d) {
    if (!std::isfinite(d)) return std::nullopt;
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, d);  // the shortest text that reads back as `d`
    return std::string(buf, r.ptr);
}

Value integer(int i) { return std::to_string(i); }

// Dates the server's types hold: years 1 to 9999.
bool serverDate(const std::optional<rt::Date>& d) {
    if (!d) return false;
    const int year = rt::toLocal(*d).year;
    return year >= 1 && year <= 9999;
}

Value time(const std::optional<rt::Date>& d) { return serverDate(d) ? Value(rt::toIsoLocal(*d)) : std::nullopt; }

Value offsetMinutes(const std::optional<rt::Date>& d) {
    return serverDate(d) ? integer(rt::toLocal(*d).utcOffsetMinutes) : std::nullopt;
}

Value localDay(const std::optional<rt::Date>& d) {
    if (!serverDate(d)) return std::nullopt;
    return rt::toIsoLocal(*d).substr(0, 10);  // YYYY-MM-DD of the meter's calendar
}
}  // namespace

namespace FleetRow {

rt::FleetRow trip(const RouteVO& r, const std::string& meterId) {
    rt::FleetRow row;
    row.table = rt::FleetRow::Table::Trips;
    row.columns = {
        {"trip_id", text(r.tripid())},
        {"meter_id", meterId},
        {"driver", text(r.drivername())},
        {"driver_id", integer(r.driver_id())},
        {"start_time", time(r.startdate())},
        {"start_utc_offset", offsetMinutes(r.startdate())},
        {"end_time", time(r.zieldate())},
        {"end_utc_offset", offsetMinutes(r.zieldate())},
        {"local_day", localDay(r.zieldate())},
        {"start_lat", number(r.startletztlat())},
        {"start_lon", number(r.startletztlon())},
        {"end_lat", number(r.zielletzlat())},
        {"end_lon", number(r.zielletzlon())},
        {"start_address", text(r.startadresse())},
        {"end_address", text(r.zieladresse())},
        {"distance", number(r.gefahreneStrecke())},
        {"distance_unit", text(r.unit())},
        {"duration_s", number(r.gefahreneZeit())},
        {"fare", number(r.gesamtbetrag())},
        {"currency", text(r.currency())},
        {"base_price", number(r.baseprice())},
        {"price_per_unit", number(r.cost())},
        {"waiting_price", number(r.waitingprice())},
        {"free_seconds", number(r.freeseconds())},
        {"tariff", text(r.tariffname())},
        {"vat_rate", number(r.vatrate())},
        {"receipt_number", r.receiptnumber() > 0 ? integer(r.receiptnumber()) : std::nullopt},
        {"payment", r.payment() && !r.payment()->empty() ? text(r.payment()) : std::nullopt},
        {"distance_rule", text(r.distancerule())},
        {"fix_share", number(r.fixshare())},
    };
    return row;
}

rt::FleetRow deletion(const FleetDeletionVO& d, const std::string& meterId) {
    rt::FleetRow row;
    row.table = rt::FleetRow::Table::Deletions;
    row.columns = {
        {"trip_id", text(d.tripid())},
        {"meter_id", meterId},
        {"deleted_at", time(d.deletedate())},
    };
    return row;
}

}  // namespace FleetRow
