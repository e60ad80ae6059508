/*
 * Turns stored routes into a GPX text and wraps it as a file to hand out. gpxFileOf calls gpxOf,
 * which makes a GpxTrack of each non-null route and reads its trace from the platform's store;
 * gpxDocument then builds the XML tree and writes it to a string. The file name is worked out
 * apart from the content, from the start dates alone. Times inside the document are UTC, while the
 * days in the file name are local.
 */
#include "eigeneKlasse/Gpx.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>

#include <pugixml.hpp>

#include "VO/RouteVO.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "runtime/Date.hpp"

namespace {

// xsd:dateTime in UTC with milliseconds; none outside the years 1 to 9999.
std::optional<std::string> utcTime(std::int64_t ms) {
    using namespace std::chrono;
    const sys_time<milliseconds> t{milliseconds(ms)};
    // Rounds down, not towards zero, so times before 1970 keep a positive time of day: -1 ms gives
    // 1969-12-31 and 23:59:59.999.
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    const int y = static_cast<int>(ymd.year());
    if (y < 1 || y > 9999) return std::nullopt;
    const hh_mm_ss hms{t - day};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", y, static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(hms.hours().count()),
                  static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()),
                  static_cast<int>(hms.subseconds().count()));
    return buf;
}

// An address as one line: its parts joined by ", ", no control characters (which XML
// cannot hold).
std::string oneLine(const std::optional<std::string>& text) {
    // Works byte by byte: the bytes of a multi-byte UTF-8 character are 0x80 or above and pass
    // unchanged. Without the cast to unsigned they could be negative where char is signed, and
    // would be blanked as control characters.
    std::string out;
    for (char c : text.value_or("")) {
        if (c == '\n')
            out += ", ";
        else
            out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    }
    return out;
}

void addPoint(pugi::xml_node seg, const rt::TracePoint& p) {
    auto pt = seg.append_child("trkpt");
    pt.append_attribute("lat") = Formats::coordinate(p.latitude).c_str();
    // The schema's longitudes end before 180, which is the meridian of -180.
    pt.append_attribute("lon") = Formats::coordinate(p.longitude >= 180 ? p.longitude - 360 : p.longitude).c_str();
    // A point whose time cannot be written stays in the track without one. The schema fixes the
    // order of the children: time comes before extensions.
    if (auto t = utcTime(p.ms)) pt.append_child("time").text() = t->c_str();
    // NaN stands for an unknown value; with both unknown no empty extensions element is left
    // behind.
    if (std::isnan(p.speed) && std::isnan(p.accuracy)) return;
    auto ext = pt.append_child("extensions");
    if (!std::isnan(p.speed)) ext.append_child("q:speed").text() = Formats::number(p.speed).c_str();
    if (!std::isnan(p.accuracy)) ext.append_child("q:accuracy").text() = Formats::number(p.accuracy).c_str();
}

}  // namespace

std::string gpxDocument(const std::vector<GpxTrack>& tracks) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    auto gpx = doc.append_child("gpx");
    gpx.append_attribute("version") = "1.1";
    gpx.append_attribute("creator") = "Quentaro";
    gpx.append_attribute("xmlns") = "http://www.topografix.com/GPX/1/1";
    gpx.append_attribute("xmlns:q") = kGpxExtensions;
    if (auto now = utcTime(rt::dateSource().now().ms))
        gpx.append_child("metadata").append_child("time").text() = now->c_str();
    for (const GpxTrack& t : tracks) {
        auto trk = gpx.append_child("trk");
        trk.append_child("name").text() = t.name.c_str();
        // The track keeps its name even without a trace. With a trace that has no points, an empty
        // segment is written.
        if (!t.hasTrace) continue;
        auto seg = trk.append_child("trkseg");
        for (const rt::TracePoint& p : t.points) addPoint(seg, p);
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

std::string gpxOf(const std::vector<std::shared_ptr<RouteVO>>& routes) {
    std::vector<GpxTrack> tracks;
    tracks.reserve(routes.size());
    rt::TraceStore* store = rt::platform().traces;
    for (const auto& r : routes) {
        // A null route leaves no track, so there can be fewer tracks than routes.
        if (!r) continue;
        GpxTrack t;
        t.name = oneLine(r->startadresse()) + " - " + oneLine(r->zieladresse());
        if (r->trace() && store) {
            rt::TraceContent c = store->read(*r->trace());
            // Any state but Missing counts as a trace, even when no points came with it.
            t.hasTrace = c.state != rt::TraceContent::State::Missing;
            t.points = std::move(c.points);
        }
        tracks.push_back(std::move(t));
    }
    return gpxDocument(tracks);
}

namespace {
// The local day of a trip's start, "2024-05-01", with "-1230" for its time where asked.
std::string dayOf(const RouteVO& r, bool withTime) {
    // The local day can differ from the UTC day in the document: in a zone two hours ahead, a
    // start at 23:30 UTC on 1 May is named 2024-05-02.
    const rt::LocalTime t = rt::toLocal(r.startdate().value_or(rt::Date{}));
    char buf[40];
    // The short format leaves the hour and minute arguments unused, which printf allows.
    std::snprintf(buf, sizeof buf, withTime ? "%04d-%02d-%02d-%02d%02d" : "%04d-%02d-%02d", t.year, t.month, t.day,
                  t.hour, t.minute);
    return buf;
}
}  // namespace

FileHandOut::File gpxFileOf(const std::vector<std::shared_ptr<RouteVO>>& routes) {
    FileHandOut::File f;
    f.bytes = gpxOf(routes);
    f.subject = Lang::routes + " (GPX)";
    f.mimeType = "application/gpx+xml";
    // Borrowed pointers, valid while `routes` holds the trips. Trips without a start date are
    // exported but have no say in the name.
    std::vector<const RouteVO*> dated;
    for (const auto& r : routes)
        if (r && r->startdate()) dated.push_back(r.get());
    if (dated.empty())
        f.suggestedName = "trips.gpx";
    else if (dated.size() == 1)
        f.suggestedName = "trip-" + dayOf(*dated[0], true) + ".gpx";
    else {
        // Looks for the earliest and latest start, so the order of `routes` does not matter. Two
        // trips on one day give the same day twice.
        const auto [first, last] = std::minmax_element(
            dated.begin(), dated.end(), [](auto* a, auto* b) { return a->startdate()->ms < b->startdate()->ms; });
        f.suggestedName = "trips-" + dayOf(**first, false) + "-to-" + dayOf(**last, false) + ".gpx";
    }
    // Named after its trips, so that a later export does not change a file handed out before.
    f.path = "exports/" + f.suggestedName;
    return f;
}
