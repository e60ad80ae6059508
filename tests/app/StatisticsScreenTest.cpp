// The statistics screen: the totals shown, the export handed to the sharing sheet, the
// question when there is nothing to export.
#include <gtest/gtest.h>

#include "Items/Alerts/Alert_Yes.hpp"
#include "MyGraphics/MyLargeButton.hpp"
#include "MyGraphics/MyMediumButton.hpp"
#include "Screens/Statistics_Screen.hpp"
#include "Screens/Taximeter_Screen.hpp"
#include "eigeneKlasse/RouteExport.hpp"
#include "RouteRecords.hpp"
#include "ScreenFixture.hpp"

namespace {

struct StatisticsScreen : support::ScreenFixture {
    std::shared_ptr<Statistics_Screen> open() { return show<Statistics_Screen>(ScreenKey::Statistics_Screen); }
    static void addRoute(double km, double seconds, double fare, const char* unit, const char* currency) {
        auto r = routeRecord(km, seconds, fare, unit, currency);
        r->zieldate(rt::Date{1457161449000});
        r->drivername(std::string("Someone Else"));
        AppVars::routeArray.insert(AppVars::routeArray.begin(), r);
    }
    static std::vector<std::string> values(const Statistics_Screen& s) {
        std::vector<std::string> out;
        for (const auto& v : s.values) out.push_back(v->text());
        return out;
    }
};

TEST_F(StatisticsScreen, TotalsOfAllStoredRoutes) {
    const struct {
        const char* name;
        std::vector<std::tuple<double, double, double, const char*, const char*>> routes;  // oldest first
        const char *unit, *currency;                                                       // the current settings
        std::vector<std::string> shown;
    } cases[] = {
        {"none", {}, "km", "Euro", {"0", "0.00 km", "00:00:00", "0.00 Euro"}},
        {"the example",
         {{1.5, 600, 5, "km", "Euro"}, {2.25, 1200, 7.5, "km", "Euro"}},
         "km",
         "Euro",
         {"2", "3.75 km", "00:30:00", "12.50 Euro"}},
        {"settings switched to miles and Dollar: the routes' own unit and currency, as the export says",
         {{1.5, 600, 5, "km", "Euro"}, {2.25, 1200, 7.5, "km", "Euro"}},
         "miles",
         "Dollar",
         {"2", "3.75 km", "00:30:00", "12.50 Euro"}},
        {"recorded in different units and currencies: one line each",
         {{1.5, 600, 5, "km", "Euro"}, {2.25, 1200, 7.5, "miles", "Dollar"}, {1, 60, 2, "km", "Euro"}},
         "km",
         "Euro",
         {"3", "2.50 km\n2.25 miles", "00:31:00", "7.00 Euro\n7.50 Dollar"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppVars::routeArray.clear();
        for (const auto& [km, s, fare, unit, currency] : c.routes) addRoute(km, s, fare, unit, currency);
        AppVars::unit = c.unit;
        AppVars::currency = c.currency;
        auto s = open();
        EXPECT_EQ(values(*s), c.shown);
        EXPECT_EQ(s->driverName->text(), "Mirko Tavelin");
        EXPECT_EQ(title(), "Statistics");
        // Nothing overlaps: each pair sits below the one before, the export button below all.
        for (std::size_t i = 1; i < s->labels.size(); ++i)
            EXPECT_GE(s->labels[i]->y(), s->values[i - 1]->y() + s->values[i - 1]->textHeight());
        EXPECT_GE(s->exportButton->y(), s->values.back()->y() + s->values.back()->textHeight());
    }
}

TEST_F(StatisticsScreen, ALongDriverNameWrapsAboveThePairs) {
    AppVars::driver_name = std::string(60, 'W');
    auto s = open();
    EXPECT_LE(s->driverName->textWidth(), 480);
    EXPECT_GE(s->labels[0]->y(), s->driverName->y() + s->driverName->textHeight());
}

TEST_F(StatisticsScreen, ExportSharesTheRouteExport) {
    addRoute(1.5, 600, 5, "km", "Euro");
    auto s = open();
    press(s->exportButton);
    ASSERT_EQ(app.fakes.share.shares.size(), 1u);
    EXPECT_EQ(app.fakes.share.shares[0].first, RouteExport::subject(AppVars::routeArray));
    EXPECT_EQ(app.fakes.share.shares[0].second, RouteExport::body(AppVars::routeArray));
    EXPECT_EQ(app.fakes.analytics.events.size(), 1u);
    EXPECT_EQ(Main::ms->currentScreen(), s);

    press(s->backButton);
    settle();
    EXPECT_EQ(lastView(), "Driver_Screen");
}

TEST_F(StatisticsScreen, NothingToExportAsksForAFirstRide) {
    auto s = open();
    press(s->exportButton);
    EXPECT_TRUE(app.fakes.share.shares.empty());
    answer("no");
    EXPECT_EQ(Main::ms->currentScreen(), s);
    press(s->exportButton);
    answer("yes");
    EXPECT_TRUE(std::dynamic_pointer_cast<Taximeter_Screen>(Main::ms->currentScreen()));
}

}  // namespace
