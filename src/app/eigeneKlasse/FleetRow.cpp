/*
 * Turns a route, a deletion or a payment into a database row of named columns whose values are
 * optional texts, an unset one standing for NULL. The converters at the top decide what counts as
 * a value and how it is written; the three builders pair column names with their results. The fare
 * and its itemised JSON both come from fareLinesOf, so the sum and the lines in a row agree.
 */
#include "eigeneKlasse/FleetRow.hpp"

#include <charconv>
#include <cmath>
#include <optional>

#include "VO/FleetDeletionVO.hpp"
#include "VO/FleetPaymentVO.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/FareLines.hpp"
#include "runtime/Date.hpp"
#include "runtime/Utf8.hpp"

namespace {
using Value = std::optional<std::string>;

// An unset text stays NULL, while an empty one stays empty. Valid text without NUL bytes is copied
// as it is; anything else is decoded, stripped of NULs and encoded again, so that A, NUL, B comes
// out as "AB".
Value text(const std::optional<std::string>& s) {
    if (!s) return std::nullopt;
    if (rt::utf8::valid(*s) && s->find('\0') == std::string::npos) return *s;
    std::u32string cps = rt::utf8::decode(*s);  // malformed bytes become U+FFFD
    std::erase(cps, U'\0');
    return rt::utf8::encode(cps);
}

// NaN and the infinities become NULL. The shortest form of a double takes at most 24 characters,
// so 32 bytes suffice and the error code needs no check.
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

// NULL for exactly the dates that time() leaves out, so a time and its offset are both there or
// both missing.
Value offsetMinutes(const std::optional<rt::Date>& d) {
    return serverDate(d) ? integer(rt::toLocal(*d).utcOffsetMinutes) : std::nullopt;
}

Value localDay(const std::optional<rt::Date>& d) {
    if (!serverDate(d)) return std::nullopt;
    return rt::toIsoLocal(*d).substr(0, 10);  // YYYY-MM-DD of the meter's calendar
}
void appendJsonText(std::string& out, const std::string& s) {
    out += '"';
    // The result is set whatever the input, since a plain string is passed on as a set optional.
    const std::string clean = *text(s);
    for (char c : clean) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static const char* hex = "0123456789abcdef";
            out += "\\u00";
            out += hex[(c >> 4) & 0xF];
            out += hex[c & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

// The fare's lines as the receipt itemises them, as a JSON array.
std::string fareLinesJson(const std::vector<FareLine>& lines) {
    std::string out = "[";
    for (const FareLine& l : lines) {
        // Anything longer than the opening bracket means a line was written before this one. An
        // empty list gives [].
        if (out.size() > 1) out += ',';
        out += "{\"kind\":\"" + std::string(storedName(l.kind)) + "\",\"label\":";
        appendJsonText(out, l.label);
        out += ",\"tariff\":";
        appendJsonText(out, l.tariff);
        // JSON has no NaN or infinity, so such a number is written as null.
        for (const auto& [name, v] :
             {std::pair<const char*, double>{"quantity", l.quantity}, {"rate", l.rate}, {"amount", l.amount}})
            out += std::string(",\"") + name + "\":" + number(v).value_or("null");
        out += '}';
    }
    return out + "]";
}
}  // namespace

namespace FleetRow {

rt::FleetRow trip(const RouteVO& r, const std::string& meterId) {
    rt::FleetRow row;
    row.table = rt::FleetRow::Table::Trips;
    // local_day is the day the trip ended: one from 23:50 to 00:10 counts for the second day. A
    // receipt number of 0 or less and an empty payment text go as NULL.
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
        {"fare", number(fareTotal(fareLinesOf(r), r.currency().value_or("")))},  // as the receipt reads
        {"currency", text(r.currency())},
        {"base_price", number(r.baseprice())},
        {"price_per_unit", number(r.cost())},
        {"waiting_price", number(r.waitingprice())},
        {"free_seconds", number(r.freeseconds())},
        {"tariff", text(r.tariffname())},
        {"vat_rate", number(r.vatrate())},
        {"receipt_number", r.receiptnumber() > 0 ? integer(r.receiptnumber()) : std::nullopt},
        {"payment", r.payment() && !r.payment()->empty() ? text(r.payment()) : std::nullopt},
        {"fare_lines", fareLinesJson(fareLinesOf(r))},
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

rt::FleetRow payment(const FleetPaymentVO& p, const std::string& meterId) {
    rt::FleetRow row;
    row.table = rt::FleetRow::Table::Payments;
    // Each queued choice makes its own row, so a trip paid differently in the end can have
    // several, told apart by chosen_at.
    row.columns = {
        {"trip_id", text(p.tripid())},
        {"meter_id", meterId},
        {"payment", text(p.payment())},
        {"chosen_at", time(p.chosendate())},
    };
    return row;
}

}  // namespace FleetRow
