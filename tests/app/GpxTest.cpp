// GPX of stored trips: valid against the published GPX 1.1 schema (xmllint) and read back
// by another XML reader as the points that were written.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include <pugixml.hpp>

#include "VO/RouteVO.hpp"
#include "eigeneKlasse/Gpx.hpp"
#include "runtime/Date.hpp"
#include "support/Fakes.hpp"
#include "support/TempDir.hpp"

namespace {

// Writes stored trips as GPX and checks the text in two independent ways: xmllint holds it against
// the schema, and pugixml reads it back into tracks to compare with the points put in. The traces
// come from a fake platform, which a test has to set up before it asks for the document. Numbers
// are read strictly, so a trailing character or an unreadable text fails the test instead of
// passing as a shortened value.
double number(const char* text) {
    double v = std::nan("");
    const char* end = text + std::char_traits<char>::length(text);
    auto r = std::from_chars(text, end, v);
    EXPECT_TRUE(r.ec == std::errc() && r.ptr == end) << text;
    return v;
}

// The tracks of a GPX document as another program reads them.
std::vector<GpxTrack> readBack(const std::string& xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml.c_str()));
    std::vector<GpxTrack> tracks;
    for (pugi::xml_node trk : doc.child("gpx").children("trk")) {
        GpxTrack t;
        t.name = trk.child_value("name");
        // Tells a trip without a trace from one whose trace has no points: only the first lacks
        // the segment.
        t.hasTrace = bool(trk.child("trkseg"));
        for (pugi::xml_node pt : trk.child("trkseg").children("trkpt")) {
            rt::TracePoint p;
            p.latitude = number(pt.attribute("lat").value());
            p.longitude = number(pt.attribute("lon").value());
            rt::Date d;
            EXPECT_TRUE(rt::parseIso(pt.child_value("time"), d)) << pt.child_value("time");
            p.ms = d.ms;
            pugi::xml_node ext = pt.child("extensions");
            // Speed and accuracy are optional. Where the element is missing the point keeps its
            // default, which has to compare equal to the unknown value that was written.
            if (auto s = ext.child("q:speed")) p.speed = number(s.child_value());
            if (auto a = ext.child("q:accuracy")) p.accuracy = number(a.child_value());
            t.points.push_back(p);
        }
        tracks.push_back(std::move(t));
    }
    return tracks;
}

// xmllint's verdict on `xml` against the GPX 1.1 schema kept in the test data.
int validate(const std::string& xml, std::string& complaint) {
    TempDir dir;
    const std::string file = dir.path() + "/trips.gpx", out = dir.path() + "/xmllint.txt";
    // The stream is a temporary, closed at the end of this statement, so xmllint finds the whole
    // file.
    std::ofstream(file, std::ios::binary) << xml;
    const std::string cmd =
        "xmllint --noout --nonet --schema '" QUENTARO_TEST_DATA "/gpx/gpx11.xsd' '" + file + "' > '" + out + "' 2>&1";
    // 0 means valid. Any other value is a failure, also when xmllint could not be run; its output
    // then goes into the test's message.
    const int rc = std::system(cmd.c_str());
    std::ifstream in(out);
    complaint.assign(std::istreambuf_iterator<char>(in), {});
    return rc;
}

rt::TracePoint point(std::int64_t ms, double lat, double lon, double speed, double accuracy) {
    rt::TracePoint p;
    p.ms = ms;
    p.latitude = lat;
    p.longitude = lon;
    p.speed = speed;
    p.accuracy = accuracy;
    return p;
}

TEST(Gpx, OneTrackPerTripValidAndReadBackAsWritten) {
    support::FakePlatform fakes;
    const double unknown = std::nan("");
    // The times end in 123 and 999 ms so that lost or rounded milliseconds would show, and the
    // last point sits on the lowest latitude and longitude there are.
    const std::vector<rt::TracePoint> city = {
        point(1'714'566'605'123, 52.520008, 13.404954, 8.25, 4.5),
        point(1'714'566'615'000, 52.5201, 13.405, unknown, 12),       // no speed reported
        point(1'714'566'625'999, 52.5203, 13.4051, 0, unknown),       // no accuracy
        point(1'714'566'635'000, 1e-7, -0.000001, unknown, unknown),  // tiny numbers stay decimals
        point(1'714'566'645'000, -90, -180, 0.1, 1e-3),
    };
    fakes.traces.traces["traces/city"] = {rt::TraceContent::State::Whole, city};
    fakes.traces.traces["traces/part"] = {rt::TraceContent::State::Damaged, {city[0]}};
    // Without a trace the field is left unset, which differs from a path whose file is missing;
    // both cases are among the routes below.
    const auto route = [](const char* from, const char* to, std::optional<std::string> trace) {
        auto r = std::make_shared<RouteVO>();
        r->startadresse(std::string(from));
        r->zieladresse(std::string(to));
        if (trace) r->trace(*trace);
        return r;
    };
    const std::vector<std::shared_ptr<RouteVO>> routes = {
        route("Hauptstr. 1 & <Hof>\n10115 Berlin", "\"Bahnhof\"\x01", "traces/city"),
        route("Ring 2", "Ring 3", "traces/part"),  // the part of a damaged trace that reads
        route("Alt", "Neu", std::nullopt),         // recorded before traces were kept
        route("Weg", "Steg", "traces/gone"),       // its trace file is missing
    };
    const std::string xml = gpxOf(routes);

    std::string complaint;
    EXPECT_EQ(validate(xml, complaint), 0) << complaint << xml.substr(0, 2000);

    const std::vector<GpxTrack> back = readBack(xml);
    // Every route gives a track, even the two with nothing to draw, so tracks and trips stay in
    // step.
    ASSERT_EQ(back.size(), 4u);
    // The line break in the address becomes a comma and a space. The control character \x01, which
    // XML 1.0 does not allow, becomes a space, hence the blank at the end.
    EXPECT_EQ(back[0].name, "Hauptstr. 1 & <Hof>, 10115 Berlin - \"Bahnhof\" ");
    // Compares doubles exactly, so the coordinates must be written with all the digits they need.
    EXPECT_EQ(back[0].points, city);
    EXPECT_EQ(back[1].points, std::vector<rt::TracePoint>{city[0]});
    for (std::size_t i : {2u, 3u}) {
        EXPECT_FALSE(back[i].hasTrace) << i;
        EXPECT_TRUE(back[i].points.empty()) << i;
    }
}

// The schema's longitudes end before 180; that meridian is written as -180.
TEST(Gpx, TheAntimeridianIsWrittenAsTheSchemaHasIt) {
    support::FakePlatform fakes;
    GpxTrack t;
    t.hasTrace = true;
    t.points = {point(0, 10, 180, 1, 1), point(1000, 10, 179.5, 1, 1)};
    const std::string xml = gpxDocument({t});
    std::string complaint;
    EXPECT_EQ(validate(xml, complaint), 0) << complaint;
    const auto back = readBack(xml);
    ASSERT_EQ(back.size(), 1u);
    ASSERT_EQ(back[0].points.size(), 2u);
    // 180 and -180 are the same meridian, so the point has not moved; its neighbour at 179.5 must
    // stay as it is.
    EXPECT_EQ(back[0].points[0].longitude, -180);
    EXPECT_EQ(back[0].points[1].longitude, 179.5);
}

}  // namespace
