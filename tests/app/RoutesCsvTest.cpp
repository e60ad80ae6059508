// The CSV and the GPX of a period's routes: the CSV as a spreadsheet gets it (a golden
// file), a text kept from being read as a formula, and the statistics screen handing
// both out.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "RouteRecords.hpp"
#include "ScreenFixture.hpp"
#include "MyGraphics/MyLargeButton.hpp"
#include "MyGraphics/MyMediumButton.hpp"
#include "MyGraphics/MySmallButton.hpp"
#include "MyGraphics/MyPeriod_buttonbar.hpp"
#include "MyGraphics/MyTextButton.hpp"
#include "Screens/Statistics_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/RoutesCsv.hpp"
#include "support/TimeZone.hpp"

namespace {

rt::Date at(const char* iso) {
    rt::Date d;
    EXPECT_TRUE(rt::parseIso(iso, d)) << iso;
    return d;
}

std::string golden(const char* name) {
    std::ifstream in(std::string(QUENTARO_TEST_DATA) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Two routes in Berlin, one on each side of the clock change, and one stored before
// dates and fares were kept.
std::vector<std::shared_ptr<RouteVO>> sampleRoutes() {
    auto a = routeRecord(11.534, 3725, 23.456, "km", "Euro");
    a->startdate(at("2026-10-24T23:40:05.250+02:00"));
    a->zieldate(at("2026-10-25T00:42:10+02:00"));
    a->startadresse(std::string("Café \"Zum Eck\", Hauptstr. 5\n10117 Berlin"));
    a->zieladresse(std::string("Am Markt 4\n10117 Berlin"));
    a->drivername(std::string("Jörg Weiß"));
    a->receiptnumber(41);
    a->tariffname(std::string("Nacht, Feiertag"));
    auto b = routeRecord(2.5, 600, 7.5, "miles", "Dollar");
    b->startdate(at("2026-10-25T10:00:00+01:00"));
    b->zieldate(at("2026-10-25T10:10:00+01:00"));
    b->startadresse(std::string("=HYPERLINK(\"http://example.invalid\")"));
    b->zieladresse(std::string("-1+2, @home"));
    b->drivername(std::string("+49 30 123"));
    b->receiptnumber(42);
    b->tariffname(std::string("Tag"));
    auto old = std::make_shared<RouteVO>();
    return {b, a, old};  // newest first
}

TEST(RoutesCsv, TheFileASpreadsheetOpens) {
    support::ScopedTimeZone zone("Europe/Berlin");
    const auto routes = sampleRoutes();
    EXPECT_EQ(RoutesCsv::of(routes, {0, 1, 2}), golden("routes.csv"));
}

TEST(RoutesCsv, FieldsAreQuotedWhereTheyMustBeAndNeverReadAsFormulas) {
    const struct {
        const char *in, *field, *text;
    } cases[] = {
        {"plain", "plain", "plain"},
        {"", "", ""},
        {"a,b", "\"a,b\"", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
        {"line\nbreak", "\"line\nbreak\"", "\"line\nbreak\""},
        {"cr\r", "\"cr\r\"", "\"cr\r\""},
        {"=1+1", "=1+1", "'=1+1"},
        {"+1", "+1", "'+1"},
        {"-1", "-1", "'-1"},
        {"@SUM(A1)", "@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "\tx", "'\tx"},
        {"\rx", "\"\rx\"", "\"'\rx\""},
        {"=A1,B1", "\"=A1,B1\"", "\"'=A1,B1\""},
        {"a=b", "a=b", "a=b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoutesCsv::field(c.in), c.field) << c.in;
        EXPECT_EQ(RoutesCsv::textField(c.in), c.text) << c.in;
    }
}

struct CsvExport : support::ScreenFixture {
    std::shared_ptr<Statistics_Screen> open() { return show<Statistics_Screen>(ScreenKey::Statistics_Screen); }
};

TEST_F(CsvExport, TheRoutesOfThePeriodAndDriverGoToTheSaveAsOrTheSharing) {
    support::ScopedTimeZone zone("Europe/Berlin");
    app.time.setDate(at("2026-10-25T12:00:00+01:00"));
    AppVars::routeArray = sampleRoutes();
    auto s = open();
    press(s->driverButton);  // from the current driver, who has none, to "+49 30 123"…
    press(s->driverButton);  // …to Jörg…
    press(s->driverButton);  // …to all of them
    ASSERT_EQ(s->driverButton->text(), "All drivers");
    press(s->periodBar->button(0));  // today: both routes of the 25th, not the one without a date

    press(s->csvButton);
    const std::string path = "exports/routes-today-2026-10-25.csv";
    ASSERT_EQ(app.fakes.storage.written.count(path), 1u);
    EXPECT_EQ(app.fakes.storage.written[path], RoutesCsv::of(AppVars::routeArray, {0, 1}));
    ASSERT_EQ(app.fakes.fileExport.saveAsks.size(), 1u);
    EXPECT_EQ(app.fakes.fileExport.saveAsks[0].subject, "routes-today-2026-10-25.csv");  // the name offered
    EXPECT_EQ(app.fakes.fileExport.saveAsks[0].path, path);
    EXPECT_EQ(app.fakes.fileExport.saveAsks[0].mimeType, "text/csv");
    const std::string before = title();
    ASSERT_TRUE(app.fakes.fileExport.answer(std::nullopt));  // cancelled: nothing said
    EXPECT_EQ(title(), before);
    press(s->csvButton);
    ASSERT_TRUE(app.fakes.fileExport.answer("/home/driver/routes.csv"));
    EXPECT_EQ(title(), "Export handed over");

    // Without a save-as the file goes to the sharing; a file that cannot be written says so.
    app.fakes.fileExport.saveAs_ = false;
    press(s->csvButton);
    ASSERT_EQ(app.fakes.fileExport.shares.size(), 1u);
    EXPECT_EQ(app.fakes.fileExport.shares[0].path, path);
    EXPECT_EQ(title(), "Export handed over");
    app.fakes.storage.failWrites = true;
    press(s->csvButton);
    EXPECT_EQ(app.fakes.fileExport.shares.size(), 1u);
    EXPECT_EQ(title(), "Export could not be handed over");

    // A period without routes has nothing to export.
    app.fakes.storage.failWrites = false;
    app.time.setDate(at("2026-12-25T12:00:00+01:00"));
    press(s->periodBar->button(0));
    press(s->csvButton);
    EXPECT_EQ(app.fakes.fileExport.shares.size(), 1u);
    EXPECT_EQ(title(), "No routes in this period");
}

}  // namespace

namespace {

TEST_F(CsvExport, TheGpxHoldsATrackForEachRouteOfThePeriod) {
    support::ScopedTimeZone zone("Europe/Berlin");
    app.time.setDate(at("2026-10-25T12:00:00+01:00"));
    AppVars::routeArray = sampleRoutes();
    for (const auto& r : AppVars::routeArray) r->drivername(AppVars::driver_name);
    auto s = open();
    press(s->periodBar->button(0));
    press(s->gpxButton);
    ASSERT_EQ(app.fakes.fileExport.saveAsks.size(), 1u);
    EXPECT_EQ(app.fakes.fileExport.saveAsks[0].subject, "trips-2026-10-24-to-2026-10-25.gpx");
    const std::string& gpx = app.fakes.storage.written[app.fakes.fileExport.saveAsks[0].path];
    std::size_t tracks = 0;
    for (auto at = gpx.find("<trk>"); at != std::string::npos; at = gpx.find("<trk>", at + 1)) ++tracks;
    EXPECT_EQ(tracks, 2u);  // today's two, not the one without a date
    ASSERT_TRUE(app.fakes.fileExport.answer("/home/driver/trips.gpx"));
    EXPECT_EQ(title(), Lang::gpx_shared);
}

}  // namespace
