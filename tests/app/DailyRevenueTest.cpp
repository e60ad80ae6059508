// The revenue per step of the whole history: per day within a month, else per month,
// the last 36 of them.
#include <gtest/gtest.h>

#include "RouteRecords.hpp"
#include "eigeneKlasse/DailyRevenue.hpp"
#include "support/TimeZone.hpp"

namespace {

rt::Date at(const char* iso) {
    rt::Date d;
    EXPECT_TRUE(rt::parseIso(iso, d)) << iso;
    return d;
}

std::shared_ptr<RouteVO> endingAt(const char* iso, double fare) {
    auto r = routeRecord(1, 60, fare);
    r->zieldate(at(iso));
    return r;
}

TEST(DailyRevenue, TheWholeHistoryByMonthBeyondAMonth) {
    support::ScopedTimeZone zone("Europe/Berlin");
    const std::vector<std::shared_ptr<RouteVO>> routes{
        endingAt("2026-03-31T23:59:59+02:00", 1),
        endingAt("2026-03-01T00:00:00+01:00", 2),
        endingAt("2026-02-28T23:59:59+01:00", 4),
        endingAt("2023-04-01T00:00:00+02:00", 8),
        endingAt("2023-03-31T23:59:59+02:00", 16),  // the 37th month back: beyond the chart
        std::make_shared<RouteVO>(),                // no date: in no step
    };
    const DailyRevenue revenue(routes, {0, 1, 2, 3, 4, 5},
                               Period::of(PeriodKind::All, at("2026-03-31T12:00:00+02:00"), 1), "Euro");
    EXPECT_EQ(revenue.step, DailyRevenue::Step::Month);
    ASSERT_EQ(revenue.steps(), DailyRevenue::kMaxMonths);
    EXPECT_EQ(revenue.bounds.front(), at("2023-04-01T00:00:00+02:00"));
    EXPECT_EQ(revenue.bounds.back(), at("2026-04-01T00:00:00+02:00"));
    ASSERT_EQ(revenue.series.size(), 1u);
    const auto& euro = revenue.series[0].amounts;
    EXPECT_EQ(euro.back(), 3);
    EXPECT_EQ(euro[euro.size() - 2], 4);
    EXPECT_EQ(euro.front(), 8);
    EXPECT_EQ(revenue.series[0].total, 15);

    // Within a month: one step a day, from the first route's day to the last's.
    const DailyRevenue days(routes, {1, 2}, Period::of(PeriodKind::All, at("2026-03-31T12:00:00+02:00"), 1), "Euro");
    EXPECT_EQ(days.step, DailyRevenue::Step::Day);
    ASSERT_EQ(days.steps(), 2u);
    EXPECT_EQ(days.series[0].amounts, (std::vector<double>{4, 2}));
}

}  // namespace
