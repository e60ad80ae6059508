#include "eigeneKlasse/TariffPlan.hpp"

#include <limits>

double TariffPlan::crossoverSpeed() const {
    if (!(preis > 0)) return std::numeric_limits<double>::infinity();
    return wartezeit / preis;
}

bool TariffPlan::scheduledAt(int weekday, int minute) const {
    auto on = [this](int day) { return (days >> ((day + 7) % 7) & 1) != 0; };
    if (fromMinute == toMinute) return on(weekday);
    if (fromMinute < toMinute) return on(weekday) && minute >= fromMinute && minute < toMinute;
    // Across midnight: the evening of its day, and the morning after it.
    return (on(weekday) && minute >= fromMinute) || (on(weekday - 1) && minute < toMinute);
}

LocalMinute LocalMinute::of(std::int64_t ms, int utcOffsetMinutes) {
    constexpr std::int64_t kMinute = 60000, kDay = 1440;
    std::int64_t minutes = ms / kMinute + utcOffsetMinutes;
    if (ms % kMinute < 0) --minutes;  // whole minutes before 1970 round down
    std::int64_t day = minutes / kDay, inDay = minutes % kDay;
    if (inDay < 0) inDay += kDay, --day;
    // 1 January 1970 was a Thursday.
    const std::int64_t weekday = ((day + 3) % 7 + 7) % 7;
    return {static_cast<int>(weekday), static_cast<int>(inDay)};
}
