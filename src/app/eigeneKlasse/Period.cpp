#include "eigeneKlasse/Period.hpp"

#include <algorithm>
#include <utility>

#include "runtime/Services.hpp"

namespace {
// Local midnight of the day `days` after the day of `t`; mktime carries a day or month
// past its end over and finds the midnight's offset on either side of a clock change.
rt::Date midnight(const rt::LocalTime& t, int days = 0, int months = 0) {
    return rt::fromLocal({t.year, t.month + months, t.day + days, 0, 0, 0, 0, 0});
}

std::vector<rt::Date> bounds(rt::Date first, rt::Date last, std::size_t max, bool months) {
    if (last.ms < first.ms) std::swap(first, last);
    rt::LocalTime start = rt::toLocal(first);
    const rt::LocalTime end = rt::toLocal(last);
    if (months) start.day = 1;
    // Counted on the calendar, so that a day of 23 or 25 hours is one day.
    const std::int64_t count =
        months ? (std::int64_t{end.year} - start.year) * 12 + (end.month - start.month) + 1
               : rt::dayNumber(end.year, end.month, end.day) - rt::dayNumber(start.year, start.month, start.day) + 1;
    int n = static_cast<int>(std::min<std::int64_t>(count, static_cast<std::int64_t>(max)));
    if (count > n) {
        // Only the last `max`: counted back from the last date's day or month.
        start = end;
        if (months)
            start.day = 1, start.month -= n - 1;
        else
            start.day -= n - 1;
    }
    std::vector<rt::Date> out;
    out.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) out.push_back(months ? midnight(start, 0, i) : midnight(start, i));
    return out;
}
}  // namespace

Period Period::of(PeriodKind kind, rt::Date now, int firstDayOfWeek) {
    Period p;
    p.kind_ = kind;
    const rt::LocalTime t = rt::toLocal(now);
    switch (kind) {
    case PeriodKind::Today:
        p.begin_ = midnight(t);
        p.end_ = midnight(t, 1);
        break;
    case PeriodKind::Week: {
        const int back = (rt::isoWeekday(t.year, t.month, t.day) - firstDayOfWeek + 7) % 7;
        p.begin_ = midnight(t, -back);
        p.end_ = midnight(t, 7 - back);
        break;
    }
    case PeriodKind::Month:
        p.begin_ = midnight({t.year, t.month, 1, 0, 0, 0, 0, 0});
        p.end_ = midnight({t.year, t.month, 1, 0, 0, 0, 0, 0}, 0, 1);
        break;
    case PeriodKind::All:
        break;
    }
    return p;
}

Period Period::current(PeriodKind kind) {
    const rt::DeviceInfo* device = rt::platform().device;
    return of(kind, rt::dateSource().now(), device ? device->firstDayOfWeek() : 1);
}

std::vector<rt::Date> Period::dayBounds(rt::Date first, rt::Date last, std::size_t maxDays) {
    return bounds(first, last, maxDays, false);
}

std::vector<rt::Date> Period::monthBounds(rt::Date first, rt::Date last, std::size_t maxMonths) {
    return bounds(first, last, maxMonths, true);
}
