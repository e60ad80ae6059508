#pragma once
// One tariff plan: what a trip is charged by. A driver keeps up to four ("Day", "Night",
// "Airport flat", …); one is chosen by hand, and a plan with days and hours takes over by
// itself while they last (night from 22:00 to 06:00).
#include <cstdint>
#include <string>
#include <vector>

struct TariffPlan {
    static constexpr std::size_t kMaxPlans = 4;
    static constexpr std::size_t kMaxExtras = 4;

    struct Extra {
        std::string name;
        double price = 0;
        bool operator==(const Extra&) const = default;
    };

    std::string name;
    double grundpreis = 0;     // base price, once a trip
    double preis = 0;          // price per distance unit
    double wartezeit = 0;      // waiting price per hour
    double freieSekunden = 0;  // trip seconds free of the waiting price
    double vatrate = 0;        // percent of the gross fare; 0: none
    // Waiting time is charged only below the cross-over speed, distance only above it.
    bool waitingOnlyWhenSlow = false;
    bool flat = false;        // one fixed price for the trip, flatPrice
    double flatPrice = 0;     // with `flat`
    double minimum = 0;       // the least a trip costs, extras not counted; 0: none
    double roundingStep = 0;  // the fare at the stop is rounded to a multiple of it; 0: cents
    // When the plan takes over by itself: on the days of `days` (bit 0 Monday … bit 6
    // Sunday), from `fromMinute` to `toMinute` of the day (minutes since midnight); a span
    // that ends before it begins runs into the next day, and equal ones are the whole day.
    int days = 0;  // 0: chosen by hand only
    int fromMinute = 0, toMinute = 0;
    std::vector<Extra> extras;

    bool operator==(const TariffPlan&) const = default;

    // The speed, in distance units per hour, at which an hour's waiting costs what the
    // distance driven in it costs: wartezeit / preis. Infinite without a price per unit.
    double crossoverSpeed() const;
    // Whether the plan's days and hours hold the minute `minute` (0 to 1439) of the day
    // `weekday` (0 Monday … 6 Sunday).
    bool scheduledAt(int weekday, int minute) const;
};

// Weekday (0 Monday … 6 Sunday) and minute of the day of a local date in milliseconds
// since 1970 with its zone's offset.
struct LocalMinute {
    int weekday = 0, minute = 0;
    static LocalMinute of(std::int64_t ms, int utcOffsetMinutes);
};
