#pragma once
// The stretches of time the history is seen in: today, this week, this month, or all of
// it, in the device's local time. A day runs from one local midnight to the next (a day
// with a clock change lasts 23 or 25 hours), a week from the first day of the locale's
// week (Monday in Germany, Sunday in the United States), a month from its first day.
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/Date.hpp"

enum class PeriodKind { Today, Week, Month, All };

class Period {
public:
    // The period of `kind` that holds `now`; `firstDayOfWeek`: 1 = Monday … 7 = Sunday.
    static Period of(PeriodKind kind, rt::Date now, int firstDayOfWeek);
    // The one that holds the device's time now, its weeks as the device's locale has them.
    static Period current(PeriodKind kind);

    PeriodKind kind() const { return kind_; }
    // [begin, end); none for All.
    const std::optional<rt::Date>& begin() const { return begin_; }
    const std::optional<rt::Date>& end() const { return end_; }
    bool contains(rt::Date d) const { return !begin_ || (d.ms >= begin_->ms && d.ms < end_->ms); }

    // The start of each local day from `first` to `last`'s day, and the end of the last:
    // days + 1 dates. At most `maxDays` days, the last ones.
    static std::vector<rt::Date> dayBounds(rt::Date first, rt::Date last, std::size_t maxDays);
    // The same by local months.
    static std::vector<rt::Date> monthBounds(rt::Date first, rt::Date last, std::size_t maxMonths);

private:
    PeriodKind kind_ = PeriodKind::All;
    std::optional<rt::Date> begin_, end_;
};
