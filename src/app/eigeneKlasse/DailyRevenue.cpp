/*
 * Sums the selected routes' fares into day or month steps, separately per currency. The
 * constructor first fixes the bounds, from the period or else from the earliest and latest dated
 * routes. A second pass then files each fare, so the bounds must be final by then: they size every
 * series.
 */
#include "eigeneKlasse/DailyRevenue.hpp"

#include <algorithm>
#include <cmath>

#include "VO/RouteVO.hpp"
#include "eigeneKlasse/RouteSelection.hpp"

namespace {
constexpr std::int64_t kMsPerDay = 86'400'000;
}

DailyRevenue::DailyRevenue(const std::vector<std::shared_ptr<RouteVO>>& routes,
                           const std::vector<std::size_t>& selected, const Period& period,
                           const std::string& currency) {
    if (period.begin()) {
        // The end is exclusive; 1 ms less keeps an end at midnight from adding another day.
        bounds = Period::dayBounds(*period.begin(), rt::Date{period.end()->ms - 1}, kMaxDays);
    } else {
        std::optional<rt::Date> first, last;
        for (std::size_t i : selected)
            if (const auto when = RouteSelection::tripDate(*routes[i])) {
                if (!first || when->ms < first->ms) first = when;
                if (!last || when->ms > last->ms) last = when;
            }
        if (!first) return;
        // Under 30 days counts by day: 23:00 on the 1st to 22:00 on the 31st touches 31 dates.
        const bool withinAMonth = last->ms - first->ms < static_cast<std::int64_t>(kMaxDays - 1) * kMsPerDay;
        step = withinAMonth ? Step::Day : Step::Month;
        bounds =
            withinAMonth ? Period::dayBounds(*first, *last, kMaxDays) : Period::monthBounds(*first, *last, kMaxMonths);
    }
    for (std::size_t i : selected) {
        const RouteVO& r = *routes[i];
        const auto when = RouteSelection::tripDate(r);
        if (!when || !std::isfinite(r.gesamtbetrag())) continue;
        // Finds the first bound later than the trip, so a trip exactly on bounds[1] gives index 2
        // and lands in step 1.
        const auto after =
            std::upper_bound(bounds.begin(), bounds.end(), *when, [](rt::Date a, rt::Date b) { return a.ms < b.ms; });
        if (after == bounds.begin() || after == bounds.end()) continue;  // outside the steps shown
        const std::string name = r.currency() && !r.currency()->empty() ? *r.currency() : currency;
        auto s = std::find_if(series.begin(), series.end(), [&](const Series& x) { return x.currency == name; });
        if (s == series.end()) s = series.insert(series.end(), Series{name, std::vector<double>(steps(), 0.0), 0});
        s->amounts[static_cast<std::size_t>(after - bounds.begin() - 1)] += r.gesamtbetrag();
        s->total += r.gesamtbetrag();
    }
}
