// The fare of a trip part by part: a switch of plans inside a trip, the cross-over rule,
// flat and minimum fares, the rounding step, extras and tips; the lines always add up to
// the settled total.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "eigeneKlasse/TripFare.hpp"

namespace {

using Kind = FareLine::Kind;

TariffPlan plan(const char* name, double base, double perUnit, double perHour) {
    TariffPlan p;
    p.name = name;
    p.grundpreis = base;
    p.preis = perUnit;
    p.wartezeit = perHour;
    return p;
}

// Local midnight of Friday 26 December 2025 in a zone one hour ahead of UTC, in ms.
constexpr std::int64_t kFridayMidnight = 1766703600000;
constexpr int kOffset = 60;
std::int64_t at(int hour, int minute) { return kFridayMidnight + (hour * 60 + minute) * 60000LL; }

void expectAddsUp(const TripFare& f, const char* currency) {
    EXPECT_EQ(minorUnits(fareTotal(f.lines(), currency), currency), minorUnits(f.settledTotal(), currency));
}

struct Expected {
    Kind kind;
    const char* tariff;
    double quantity, amount;
};
void expectLines(const TripFare& f, const std::vector<Expected>& want) {
    const std::vector<FareLine> got = f.lines();
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].kind, want[i].kind);
        EXPECT_EQ(got[i].tariff, want[i].tariff);
        EXPECT_DOUBLE_EQ(got[i].quantity, want[i].quantity);
        EXPECT_EQ(got[i].amount, want[i].amount);
    }
}

// Night from 22:00 to 06:00: a trip from 21:50 charges its first stretch by day and the
// rest by night, each at its own rates; the base price is the day's, once.
TEST(TripFare, ASwitchAt22ChargesEachPartAtItsRates) {
    TariffPlan day = plan("Day", 3, 2, 30), night = plan("Night", 3.5, 2.5, 36);
    night.days = 0x7F;
    night.fromMinute = 22 * 60;
    night.toMinute = 6 * 60;
    const std::vector<TariffPlan> plans{day, night};
    ASSERT_EQ(TripFare::planInForce(plans, 0, at(21, 50), kOffset), 0u);
    TripFare f;
    f.start(plans, 0, 0, "Euro");
    const struct {
        std::int64_t when;
        double units, seconds;
        double total;
    } steps[] = {
        {at(21, 55), 2.5, 300, 3 + 5 + 2.5},
        {at(21, 59) + 59000, 5, 540, 3 + 10 + 4.5},  // the last second before the switch
        {at(22, 0), 5, 600, 3 + 10 + 5},             // the switch: nothing charged twice
        {at(22, 10), 9, 1200, 3 + 10 + 5 + 10 + 6},
    };
    for (const auto& s : steps) {
        f.follow(s.when, kOffset, s.units, s.seconds);
        f.update(s.units, s.seconds, 30);
        EXPECT_DOUBLE_EQ(f.total(), s.total) << s.seconds;
    }
    expectLines(f, {{Kind::Base, "Day", 1, 3},
                    {Kind::Distance, "Day", 5, 10},
                    {Kind::Waiting, "Day", 600, 5},
                    {Kind::Distance, "Night", 4, 10},
                    {Kind::Waiting, "Night", 600, 6}});
    expectAddsUp(f, "Euro");

    // At 06:00 the night is over: the trip goes on by the plan chosen by hand.
    f.follow(at(30, 0), kOffset, 9, 1200);
    EXPECT_EQ(f.planIndex(), 0u);
}

TEST(TripFare, PlansTakeOverOnTheirDaysAndHours) {
    TariffPlan weekend = plan("Weekend", 4, 2, 30), night = plan("Night", 3.5, 2.5, 36);
    weekend.days = 0x60;  // Saturday, Sunday, all day
    night.days = 0x1F;    // Monday to Friday nights, into the morning after
    night.fromMinute = 22 * 60;
    night.toMinute = 6 * 60;
    const std::vector<TariffPlan> plans{plan("Day", 3, 2, 30), weekend, night};
    const struct {
        std::int64_t when;
        std::size_t plan;
    } cases[] = {
        {at(12, 0), 0},           // Friday noon: chosen by hand
        {at(22, 0), 2},           // Friday 22:00
        {at(29, 59), 1},          // Saturday 05:59: Friday's night, but the weekend comes first
        {at(-1, 0), 2},           // Thursday 23:00
        {at(5, 59), 2},           // Friday 05:59, Thursday's night
        {at(6, 0), 0},            // Friday 06:00
        {at(24 * 3 + 6, 0), 0},   // Monday 06:00
        {at(24 * 3 + 5, 0), 0},   // Monday 05:00: Sunday has no night
        {at(24 * 2 + 23, 0), 1},  // Sunday 23:00
    };
    for (const auto& c : cases) EXPECT_EQ(TripFare::planInForce(plans, 0, c.when, kOffset), c.plan) << c.when;
}

// 24 an hour against 1.80 a km: the cross-over is 13.33 km/h. Just below it the minute is
// waiting and the 200 m are not charged; just above it the 200 m are and the minute is not.
TEST(TripFare, WaitingOnlyWhenSlowChargesTimeOrDistanceByTheCrossOver) {
    TariffPlan p = plan("Day", 2.8, 1.8, 24);
    p.waitingOnlyWhenSlow = true;
    EXPECT_DOUBLE_EQ(p.crossoverSpeed(), 24 / 1.8);
    const struct {
        double speed;
        double distance, waiting;
    } cases[] = {
        {13.3, 0, 0.4},
        {13.34, 0.36, 0},
        {0, 0, 0.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        TripFare f;
        f.start({p}, 0, 0, "Euro");
        f.update(0, 0, c.speed);
        f.update(0.2, 60, c.speed);
        EXPECT_DOUBLE_EQ(f.distancePart(), c.distance);
        EXPECT_DOUBLE_EQ(f.waitingPart(), c.waiting);
        expectAddsUp(f, "Euro");
    }
    // Without the rule both are charged, as ever.
    TripFare f;
    f.start({plan("Day", 2.8, 1.8, 24)}, 0, 0, "Euro");
    f.update(0.2, 60, 13.34);
    EXPECT_DOUBLE_EQ(f.total(), 2.8 + 0.36 + 0.4);
}

// What the stop settles, in three currencies: a flat fare, a minimum fare, a rounding step,
// extras, a tip and a discount. The lines always come to the settled total.
TEST(TripFare, TheStopSettlesFlatAndMinimumFaresRoundingAndExtras) {
    const struct {
        const char* what;
        const char* currency;
        TariffPlan plan;
        double units, seconds;
        std::vector<FareLine> added;
        double settled;
        std::vector<Kind> kinds;
    } cases[] = {
        {"flat",
         "Euro",
         [] {
             auto p = plan("Airport", 3, 2, 30);
             p.flat = true;
             p.flatPrice = 45;
             return p;
         }(),
         30,
         1800,
         {{Kind::Extra, "Luggage", "", 1, 1.5, 1.5}},
         46.5,
         {Kind::Flat, Kind::Extra}},
        {"minimum",
         "Euro",
         [] {
             auto p = plan("Day", 2.8, 1.8, 24);
             p.minimum = 10;
             return p;
         }(),
         1.5,
         120,
         {{Kind::Tip, "", "", 1, 2, 2}},
         12,
         {Kind::Base, Kind::Distance, Kind::Waiting, Kind::MinimumTopUp, Kind::Tip}},
        {"above the minimum",
         "Euro",
         [] {
             auto p = plan("Day", 2.8, 1.8, 24);
             p.minimum = 5;
             return p;
         }(),
         1.5,
         120,
         {},
         6.3,
         {Kind::Base, Kind::Distance, Kind::Waiting}},
        {"a step of 0.50 up",
         "Euro",
         [] {
             auto p = plan("Day", 2.8, 1.8, 24);
             p.roundingStep = 0.5;
             return p;
         }(),
         1.5,
         120,
         {{Kind::Extra, "Toll", "", 1, 1.5, 1.5}, {Kind::Discount, "", "", 1, -0.35, -0.35}},
         7.5,
         {Kind::Base, Kind::Distance, Kind::Waiting, Kind::Extra, Kind::Discount, Kind::Rounding}},
        {"a step of 0.10 down",
         "Euro",
         [] {
             auto p = plan("Day", 2.8, 1.8, 24);
             p.roundingStep = 0.1;
             return p;
         }(),
         1.52,
         60,
         {},
         5.9,
         {Kind::Base, Kind::Distance, Kind::Waiting, Kind::Rounding}},
        {"yen to tens",
         "Yen",
         [] {
             auto p = plan("Day", 500, 400, 3000);
             p.roundingStep = 10;
             return p;
         }(),
         2.01,
         60,
         {{Kind::Tip, "", "", 1, 4.4, 4.4}},
         1360,
         {Kind::Base, Kind::Distance, Kind::Waiting, Kind::Tip, Kind::Rounding}},
        {"dinar in thousandths",
         "KWD",
         plan("Day", 0.35, 0.1225, 1.8),
         4,
         40,
         {{Kind::Extra, "Airport", "", 1, 0.5, 0.5}},
         1.36,
         {Kind::Base, Kind::Distance, Kind::Waiting, Kind::Extra}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TripFare f;
        f.start({c.plan, plan("Other", 1, 1, 1)}, 0, 0, c.currency);
        for (const FareLine& l : c.added) f.add(l);
        f.switchTo(1, c.units / 2, c.seconds / 2);  // no switch away from a flat fare
        if (c.plan.flat) {
            EXPECT_EQ(f.planIndex(), 0u);
        } else {
            f.switchTo(0, c.units / 2, c.seconds / 2);
        }
        f.update(c.units, c.seconds, 30);
        EXPECT_EQ(f.settledTotal(), c.settled);
        std::vector<Kind> kinds;
        for (const FareLine& l : f.lines())
            if (l.kind != Kind::Distance && l.kind != Kind::Waiting) kinds.push_back(l.kind);
        std::vector<Kind> want;
        for (Kind k : c.kinds)
            if (k != Kind::Distance && k != Kind::Waiting) want.push_back(k);
        EXPECT_EQ(kinds, want);
        expectAddsUp(f, c.currency);
    }
}

// An extra shows on the meter at once, rounded to the currency; the lines keep its name and
// the plan it was added on.
TEST(TripFare, ExtrasAddToTheFareAtOnce) {
    TripFare f;
    f.start({plan("Day", 2.8, 1.8, 24)}, 0, 0, "Euro");
    f.add({Kind::Extra, "Luggage", "", 1, 1.5, 1.5});
    f.add({Kind::Tip, "", "", 1, 3.504, 3.504});
    f.add({Kind::Discount, "", "", 1, -1, -1});
    EXPECT_DOUBLE_EQ(f.total(), 2.8 + 1.5 + 3.5 - 1);
    const std::vector<FareLine> lines = f.lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[3].label, "Luggage");
    EXPECT_EQ(lines[3].tariff, "Day");
    EXPECT_EQ(lines[4].amount, 3.5);
    expectAddsUp(f, "Euro");
}

}  // namespace
