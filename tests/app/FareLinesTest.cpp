// A trip's fare line by line: rounding to the currency's smallest unit, and the lines of a
// route recorded without them, which must come to the total the meter showed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "VO/RouteVO.hpp"
#include "eigeneKlasse/FareLines.hpp"

namespace {

using Kind = FareLine::Kind;

TEST(FareLines, RoundHalfAwayFromZeroToTheCurrencysSmallestUnitAsTheAmountReads) {
    const struct {
        double amount;
        const char* currency;
        double rounded;
        std::int64_t units;
    } cases[] = {
        {2.675, "Euro", 2.68, 268},  // 2.67499… in binary: rounded as it reads
        {-2.675, "Euro", -2.68, -268}, {2.665, "$", 2.67, 267},   {2.664999, "Euro", 2.66, 266},
        {1234.5, "Yen", 1235, 1235},   {-0.5, "JPY", -1, -1},     {999.49, " ¥ ", 999, 999},
        {1.2345, "KWD", 1.235, 1235},  {0.0005, "bhd", 0.001, 1}, {std::nan(""), "Euro", 0, 0},
        {INFINITY, "Euro", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " " + c.currency);
        EXPECT_EQ(roundToCurrency(c.amount, c.currency), c.rounded);
        EXPECT_EQ(minorUnits(c.amount, c.currency), c.units);
    }
}

// Added in doubles, ten lines of 0.10 come to 0.9999999999999999; in cents they come to 1.00.
TEST(FareLines, TheTotalIsAddedInTheSmallestUnit) {
    std::vector<FareLine> lines(10, FareLine{Kind::Extra, "", "", 1, 0.1, 0.1});
    EXPECT_EQ(fareTotal(lines, "Euro"), 1.0);
    lines.push_back({Kind::Discount, "", "", 1, -0.3, -0.3});
    EXPECT_EQ(fareTotal(lines, "Euro"), 0.7);
}

// A route recorded without lines: its base price, distance and charged waiting time, each
// rounded, and a Rounding line where they miss the total the meter showed, in three
// currencies with two, none and three decimals.
TEST(FareLines, ARouteRecordedWithoutLinesItemisesToItsTotal) {
    const struct {
        const char* what;
        const char* currency;
        double base, perUnit, distance, perHour, seconds, freeSeconds, total;
        std::vector<double> amounts;  // base, distance, waiting[, rounding]
    } cases[] = {
        {"euro, no rounding left",
         "Euro",
         2.8,
         1.8,
         12.345,
         24,
         1234,
         0,
         2.8 + 22.221 + 1234 * 24.0 / 3600,
         {2.8, 22.22, 8.23}},
        {"euro, a cent up", "Euro", 1.004, 1, 1.004, 0, 60, 0, 2.008, {1.0, 1.0, 0, 0.01}},
        {"euro, a cent down", "Euro", 1.005, 1.005, 1, 0, 0, 0, 2.01, {1.01, 1.01, 0, -0.01}},
        {"free seconds", "Euro", 0, 0, 0, 36, 130, 30, 1, {0, 0, 1.0}},
        {"yen", "Yen", 500.4, 100.56, 2.5, 1816, 90, 0, 500.4 + 251.4 + 45.4, {500, 251, 45, 1}},
        {"dinar", "KWD", 0.35, 0.1225, 3, 0, 0, 0, 0.7175, {0.35, 0.368, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RouteVO r;
        r.currency(c.currency);
        r.baseprice(c.base);
        r.cost(c.perUnit);
        r.gefahreneStrecke(c.distance);
        r.waitingprice(c.perHour);
        r.gefahreneZeit(c.seconds);
        r.freeseconds(c.freeSeconds);
        r.gesamtbetrag(c.total);
        const std::vector<FareLine> lines = fareLinesOf(r);
        ASSERT_EQ(lines.size(), c.amounts.size());
        const Kind kinds[] = {Kind::Base, Kind::Distance, Kind::Waiting, Kind::Rounding};
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].kind, kinds[i]) << i;
            EXPECT_EQ(lines[i].amount, c.amounts[i]) << i;
        }
        EXPECT_EQ(lines[1].quantity, c.distance);
        EXPECT_EQ(lines[1].rate, c.perUnit);
        EXPECT_EQ(lines[2].quantity, std::max(0.0, c.seconds - c.freeSeconds));
        EXPECT_EQ(lines[2].rate, c.perHour);
        EXPECT_EQ(minorUnits(fareTotal(lines, c.currency), c.currency), minorUnits(c.total, c.currency));
    }
}

// The oldest routes may lack figures (unset reals): their lines read 0 and come to no total
// beyond them; stored lines come back as they were.
TEST(FareLines, UnsetFiguresReadZeroAndStoredLinesComeBackAsTheyWere) {
    RouteVO old;
    const std::vector<FareLine> derived = fareLinesOf(old);
    ASSERT_EQ(derived.size(), 3u);
    for (const FareLine& l : derived) EXPECT_EQ(l.amount, 0);

    RouteVO r;
    r.baseprice(2.8);
    r.gesamtbetrag(25);
    const std::vector<FareLine> stored = {{Kind::Flat, "", "Airport", 1, 25, 25}};
    r.farelines(stored);
    EXPECT_EQ(fareLinesOf(r), stored);
}

}  // namespace
