// The statistics screen: the totals shown for a period and a driver, the chart of the
// revenue per day, the export handed to the sharing sheet, the question when there is
// nothing to export.
#include <gtest/gtest.h>

#include "Items/Alerts/Alert_Yes.hpp"
#include "MyGraphics/MyLargeButton.hpp"
#include "MyGraphics/MyMediumButton.hpp"
#include "MyGraphics/MySmallButton.hpp"
#include "Screens/Statistics_Screen.hpp"
#include "Screens/Taximeter_Screen.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "eigeneKlasse/RouteExport.hpp"
#include "RouteRecords.hpp"
#include "ScreenFixture.hpp"
#include "MyGraphics/MyPeriod_buttonbar.hpp"
#include "MyGraphics/MyRevenueChart.hpp"
#include "support/TimeZone.hpp"

namespace {

struct StatisticsScreen : support::ScreenFixture {
    std::shared_ptr<Statistics_Screen> open() { return show<Statistics_Screen>(ScreenKey::Statistics_Screen); }
    // A route of the current driver, ended at `end` (now by default), stored as the newest.
    static std::shared_ptr<RouteVO> addRoute(double km, double seconds, double fare, const char* unit = "km",
                                             const char* currency = "Euro", std::int64_t end = kNow) {
        auto r = routeRecord(km, seconds, fare, unit, currency);
        r->zieldate(rt::Date{end});
        r->drivername(AppVars::driver_name);
        AppVars::routeArray.insert(AppVars::routeArray.begin(), r);
        return r;
    }
    static constexpr std::int64_t kNow = support::VirtualTime::kDefaultDateMs;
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
        EXPECT_EQ(title(), "Statistics");
        // Nothing overlaps: two pairs a row, each below the one above it, the export button below all.
        for (std::size_t i = 2; i < s->labels.size(); ++i)
            EXPECT_GE(s->labels[i]->y(), s->values[i - 2]->y() + s->values[i - 2]->textHeight());
        for (const auto& v : s->values) EXPECT_GE(s->exportButton->y(), v->y() + v->textHeight());
    }
}

// The totals are the chosen driver's: at first the current driver's, whose name the
// driver button shows; each press names the next driver of the stored routes, then all.
TEST_F(StatisticsScreen, TotalsOfTheChosenDriver) {
    addRoute(1, 60, 10);
    addRoute(2, 120, 20)->drivername(std::string("Anna"));
    addRoute(4, 240, 40)->drivername(std::string("Jonas"));
    addRoute(8, 480, 80);
    auto r = routeRecord(16, 960, 160);  // stored without a driver's name
    AppVars::routeArray.push_back(r);
    auto s = open();
    const struct {
        const char* button;
        std::vector<std::string> shown;
    } presses[] = {
        {"Mirko Tavelin", {"2", "9.00 km", "00:09:00", "90.00 Euro"}},
        {"Jonas", {"1", "4.00 km", "00:04:00", "40.00 Euro"}},
        {"Anna", {"1", "2.00 km", "00:02:00", "20.00 Euro"}},
        {"All drivers", {"5", "31.00 km", "00:31:00", "310.00 Euro"}},
        {"Mirko Tavelin", {"2", "9.00 km", "00:09:00", "90.00 Euro"}},
    };
    for (std::size_t i = 0; i < std::size(presses); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) press(s->driverButton);
        EXPECT_EQ(s->driverButton->text(), presses[i].button);
        EXPECT_EQ(values(*s), presses[i].shown);
    }
}

// Totals of today, this week and this month at their edges, in two time zones, on the
// days the clocks change and across a year's end; weeks from Monday (Germany) or from
// Sunday (United States). Each route's fare is a power of two, so that a total names the
// routes it counted.
TEST_F(StatisticsScreen, PeriodTotalsAtTheEdgesOfDaysWeeksAndMonths) {
    const auto ms = [](const char* iso) {
        rt::Date d;
        EXPECT_TRUE(rt::parseIso(iso, d)) << iso;
        return d.ms;
    };
    const struct {
        const char* zone;
        int weekStart;
        const char* now;
        std::vector<const char*> ends;  // route i's fare is 2^i
        double today, week, month;
    } cases[] = {
        {"Europe/Berlin",
         1,
         "2026-10-25T23:30:00+01:00",  // the 25-hour Sunday
         {"2026-10-25T00:00:00+02:00", "2026-10-25T02:30:00+01:00", "2026-10-25T23:59:59.999+01:00",
          "2026-10-24T23:59:59.999+02:00", "2026-10-26T00:00:00+01:00", "2026-10-19T00:00:00+02:00",
          "2026-10-18T23:59:59.999+02:00", "2026-10-01T00:00:00+02:00", "2026-09-30T23:59:59.999+02:00",
          "2026-11-01T00:00:00+01:00"},
         7,
         47,
         255},
        {"Europe/Berlin",
         1,
         "2026-03-29T12:00:00+02:00",  // the 23-hour Sunday
         {"2026-03-29T00:00:00+01:00", "2026-03-29T23:59:59.999+02:00", "2026-03-28T23:59:59.999+01:00",
          "2026-03-30T00:00:00+02:00", "2026-03-23T00:00:00+01:00", "2026-03-22T23:59:59.999+01:00",
          "2026-03-01T00:00:00+01:00", "2026-02-28T23:59:59.999+01:00", "2026-04-01T00:00:00+02:00"},
         3,
         23,
         127},
        {"Europe/Berlin",
         1,
         "2026-01-01T00:00:00+01:00",  // a Thursday, the year's first moment
         {"2026-01-01T00:00:00+01:00", "2025-12-31T23:59:59.999+01:00", "2025-12-29T00:00:00+01:00",
          "2025-12-28T23:59:59.999+01:00", "2026-01-31T23:59:59.999+01:00", "2026-02-01T00:00:00+01:00"},
         1,
         7,
         17},
        {"America/New_York",
         7,
         "2026-11-01T08:00:00-05:00",  // a 25-hour Sunday, the week's first day
         {"2026-11-01T00:00:00-04:00", "2026-11-01T01:30:00-05:00", "2026-11-01T23:59:59.999-05:00",
          "2026-10-31T23:59:59.999-04:00", "2026-11-02T00:00:00-05:00", "2026-11-07T23:59:59.999-05:00",
          "2026-11-08T00:00:00-05:00", "2026-11-30T23:59:59.999-05:00", "2026-12-01T00:00:00-05:00"},
         7,
         55,
         247},
        {"America/New_York",
         7,
         "2026-03-14T18:00:00-04:00",  // a Saturday, in a week begun on a 23-hour Sunday
         {"2026-03-14T00:00:00-04:00", "2026-03-14T23:59:59.999-04:00", "2026-03-15T00:00:00-04:00",
          "2026-03-08T00:00:00-05:00", "2026-03-07T23:59:59.999-05:00", "2026-03-01T00:00:00-05:00",
          "2026-02-28T23:59:59.999-05:00"},
         3,
         11,
         63},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.now);
        support::ScopedTimeZone zone(c.zone);
        app.fakes.device.weekStartsOn = c.weekStart;
        app.time.setDate({ms(c.now)});
        AppVars::routeArray.clear();
        double fare = 1;
        for (const char* end : c.ends) addRoute(1, 60, std::exchange(fare, fare * 2), "km", "Euro", ms(end));
        auto s = open();
        const struct {
            std::size_t button;
            double revenue;
        } choices[] = {{0, c.today}, {1, c.week}, {2, c.month}, {3, fare - 1}};
        for (const auto& choice : choices) {
            press(s->periodBar->button(choice.button));
            EXPECT_EQ(s->values[3]->text(), Formats::money(choice.revenue, "Euro"))
                << s->periodBar->button(choice.button)->text();
        }
    }
}

// One chart per currency, one bar per day of the period, each as high as its day's
// revenue beside the highest; a period without revenue shows no chart.
TEST_F(StatisticsScreen, TheChartHasABarPerDayOfThePeriodForEachCurrency) {
    support::ScopedTimeZone zone("Europe/Berlin");
    constexpr std::int64_t kDay = 86'400'000;
    const std::int64_t saturday = kNow;                      // 2016-03-05, 08:04 in Berlin
    addRoute(1, 60, 30, "km", "Euro", saturday - 5 * kDay);  // Monday
    addRoute(1, 60, 10, "km", "Euro", saturday - 3 * kDay);  // Wednesday
    addRoute(1, 60, 5, "km", "Euro", saturday - 3 * kDay);
    addRoute(1, 60, 7, "miles", "Dollar", saturday);
    addRoute(1, 60, 99, "km", "Euro", saturday - 6 * kDay);  // the Sunday before
    auto s = open();

    press(s->periodBar->button(1));
    ASSERT_EQ(s->charts.size(), 2u);
    const auto& dollar = *s->charts[0];  // the newest route's currency first
    const auto& euro = *s->charts[1];
    EXPECT_EQ(dollar.caption()->text(), "revenue per day (Dollar)");
    EXPECT_EQ(euro.caption()->text(), "revenue per day (Euro)");
    EXPECT_EQ(euro.peak()->text(), "30.00 Euro");
    ASSERT_EQ(euro.barHeights().size(), 7u);
    const double full = euro.barHeights()[0];
    EXPECT_GT(full, 0);
    const std::vector<double> euroBars{full, 0, full / 2, 0, 0, 0, 0};
    for (std::size_t i = 0; i < 7; ++i) EXPECT_NEAR(euro.barHeights()[i], euroBars[i], 1e-9) << i;
    EXPECT_NEAR(dollar.barHeights()[5], full, 1e-9);
    std::vector<std::string> dates;
    for (const auto& d : euro.dates()) dates.push_back(d->text());
    EXPECT_EQ(dates, (std::vector<std::string>{"29.02.", "01.03.", "02.03.", "03.03.", "04.03.", "05.03.", "06.03."}));
    // The charts stand between the totals and the export button, apart.
    EXPECT_GE(dollar.y(), s->values[3]->y() + s->values[3]->textHeight());
    EXPECT_GE(euro.y(), dollar.y() + dollar.height());
    EXPECT_LE(euro.y() + euro.height(), s->exportButton->y());

    press(s->periodBar->button(2));  // March: 31 days
    ASSERT_EQ(s->charts.size(), 2u);
    EXPECT_EQ(s->charts[1]->barHeights().size(), 31u);

    press(s->periodBar->button(3));  // everything: within a month, so per day again
    ASSERT_EQ(s->charts.size(), 2u);
    EXPECT_EQ(s->charts[0]->caption()->text(), "revenue per day (Euro)");  // the newest route's now
    EXPECT_EQ(s->charts[0]->barHeights().size(), 7u);
    EXPECT_EQ(s->charts[0]->peak()->text(), "99.00 Euro");

    AppVars::routeArray.clear();
    press(s->periodBar->button(0));
    EXPECT_TRUE(s->charts.empty());
    EXPECT_EQ(values(*s), (std::vector<std::string>{"0", "0.00 km", "00:00:00", "0.00 Euro"}));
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
