// Totals over the stored routes and the route export text.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Sprache/Lang.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/RouteExport.hpp"
#include "eigeneKlasse/RouteTotals.hpp"
#include "support/TestEnvironment.hpp"
#include "RouteRecords.hpp"

namespace {

using Routes = std::vector<std::shared_ptr<RouteVO>>;

// Takes local wall-clock fields, with the month counted from 1, so at(6, 18, 20, 5) is the moment
// the export writes as "06.03.2016 18:20:05".
rt::Date at(int day, int hour, int minute, int second) {
    return rt::fromLocal({2016, 3, day, hour, minute, second, 0, 0});
}

// One entry per unit or currency expected. As vectors are compared, the order of the texts counts
// as well as their wording.
struct Lines {
    std::vector<std::string> distance, revenue;
};

TEST(RouteTotals, OneTextPerUnitAndCurrencyOnlyWhenTheyDiffer) {
    // Stands for a figure a record lacks. Added to a sum it would turn the whole total into NaN,
    // so the totals have to pass over it.
    const double nan = std::nan("");
    const struct Case {
        const char* name;
        Routes routes;  // newest first
        Lines shown;    // "miles" and "Dollar" label only what no route names
        // The hours run past 99 instead of wrapping or being cut: 360000 s and 3600 s make 363600
        // s, which is "101:00:00".
        const char* time;
    } cases[] = {
        {"no routes", {}, {{"0.00 miles"}, {"0.00 Dollar"}}, "00:00:00"},
        {"one unit and currency: the routes' own, unconverted",
         {routeRecord(2.25, 1200, 7.5), routeRecord(1.5, 600, 5)},
         {{"3.75 km"}, {"12.50 Euro"}},
         "00:30:00"},
        {"two units",
         {routeRecord(2, 60, 3, "miles"), routeRecord(1.5, 60, 5)},
         {{"2.00 miles", "1.50 km"}, {"8.00 Euro"}},
         "00:02:00"},
        {"two currencies",
         {routeRecord(1, 60, 3, "km", "Dollar"), routeRecord(2, 60, 5), routeRecord(1, 60, 1, "km", "Dollar")},
         {{"4.00 km"}, {"4.00 Dollar", "5.00 Euro"}},
         "00:03:00"},
        {"a record without numbers adds nothing",
         {routeRecord(nan, nan, nan), routeRecord(1.5, 600, 5)},
         {{"1.50 km"}, {"5.00 Euro"}},
         "00:10:00"},
        {"more than 99 hours",
         {routeRecord(1, 360000, 1), routeRecord(1, 3600, 1)},
         {{"2.00 km"}, {"2.00 Euro"}},
         "101:00:00"},
        {"routes that name no unit or currency",
         {routeRecord(1, 60, 1, "", "")},
         {{"1.00 miles"}, {"1.00 Dollar"}},
         "00:01:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RouteTotals t(c.routes);
        // The count takes in each record, even the one whose figures are NaN.
        EXPECT_EQ(t.count, c.routes.size());
        EXPECT_EQ(t.distanceTexts("miles"), c.shown.distance);
        EXPECT_EQ(t.revenueTexts("Dollar"), c.shown.revenue);
        EXPECT_EQ(t.timeText(), c.time);
    }
}

// The members that override the environment are set before the constructor body runs and outlive
// the destructor body, so the fixed map and download addresses hold for the whole test.
class RouteExportTest : public ::testing::Test {
protected:
    RouteExportTest() { Lang::setenglish(); }
    // Language and AppVars are global to the test program. Without these resets the "miles" and
    // "Dollar" set in one test would reach the next one.
    ~RouteExportTest() override {
        Lang::resetForTest();
        AppVars::resetForTest();
    }

    // The two routes of the example, newest first.
    static Routes example() {
        auto older = routeRecord(1.5, 600, 5);
        older->startdate(at(5, 7, 4, 9));
        older->zieldate(at(5, 7, 14, 9));
        older->startadresse(std::string("Marktplatz 1\n12345 Musterstadt"));
        older->zieladresse(std::string("Bahnhofstrasse 7\n12345 Musterstadt"));
        older->startletztlat(52.5);
        older->startletztlon(13.25);
        older->zielletzlat(52.515);
        older->zielletzlon(13.2875);
        auto newer = routeRecord(2.25, 1200, 7.5);
        // The stored time and the dates disagree on purpose: 1200 s, but 18:00:00 to 18:20:05 is
        // 1205 s. The total of 00:30:00 shows that the stored seconds are summed, 600 + 1200.
        newer->startdate(at(6, 18, 0, 0));
        newer->zieldate(at(6, 18, 20, 5));
        newer->startadresse(std::string("Bahnhofstrasse 7\n12345 Musterstadt"));
        newer->zieladresse(std::string("Flughafen\n12346 Musterstadt"));
        newer->startletztlat(52.515);
        newer->startletztlon(13.2875);
        // A negative latitude and longitude, so the export text also has signs to carry.
        newer->zielletzlat(-33.86);
        newer->zielletzlon(-70.1);
        return {newer, older};
    }

    support::EnvOverride maps_{"MAPS_BASE", "https://maps.example"};
    support::EnvOverride routes_{"ROUTE_MAP_BASE", "https://routes.example"};
    support::EnvOverride download_{"DOWNLOAD_PAGE_BASE", "https://download.example"};
};

TEST_F(RouteExportTest, TwoRoutesOldestFirstWithTheirTotals) {
    const Routes routes = example();
    AppVars::unit = "miles";  // the totals keep the routes' own unit and currency
    AppVars::currency = "Dollar";
    // The date comes from the end of the newest route, the front of the list, not from its start
    // at 18:00:00.
    EXPECT_EQ(RouteExport::subject(routes), "ROUTE EXPORT - last saved route date: 06.03.2016 18:20:05");
    EXPECT_EQ(RouteExport::body(routes), support::testData("route_export_two_routes.txt"));
}

TEST_F(RouteExportTest, MixedUnitsAndCurrenciesAreTotalledApart) {
    Routes routes = example();
    routes.front()->unit(std::string("miles"));
    routes.front()->currency(std::string("Dollar"));
    const std::string body = RouteExport::body(routes);
    // Cuts out the totals block with both its rules. The closing rule and its newline are the last
    // 36 characters, so a search from size - 37 begins just before it and finds the opening rule
    // instead.
    const std::string totals = body.substr(body.rfind(std::string(35, '_'), body.size() - 37));
    EXPECT_EQ(totals, std::string(35, '_') +
                          "\n"
                          "Total Distance: 2.25 miles\n"
                          "Total Distance: 1.50 km\n"
                          "Total Time: 00:30:00\n"
                          "Total revenue: 7.50 Dollar\n"
                          "Total revenue: 5.00 Euro\n" +
                          std::string(35, '_') + "\n");
}

}  // namespace
