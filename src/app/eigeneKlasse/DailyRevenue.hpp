#pragma once
// The revenue of a selection of routes per day of its period, one series per currency
// (fares of different currencies are never added). The whole history is counted per day
// when it spans at most a month, else per month, the last kMaxMonths of them. Fares are
// the routes' stored totals; a fare that is no number adds nothing.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "eigeneKlasse/Period.hpp"

class RouteVO;

class DailyRevenue {
public:
    static constexpr std::size_t kMaxDays = 31;
    static constexpr std::size_t kMaxMonths = 36;
    enum class Step { Day, Month };

    struct Series {
        std::string currency;
        std::vector<double> amounts;  // one per step
        double total = 0;
    };

    // `selected`: indices into `routes` (RouteSelection::indicesIn); `currency` names the
    // fares of routes stored without one.
    DailyRevenue(const std::vector<std::shared_ptr<RouteVO>>& routes, const std::vector<std::size_t>& selected,
                 const Period& period, const std::string& currency);

    Step step = Step::Day;
    // Step i runs from bounds[i] to bounds[i + 1]; none without a dated route in an
    // unbounded period.
    std::vector<rt::Date> bounds;
    // In the order of each currency's first route (newest first).
    std::vector<Series> series;

    std::size_t steps() const { return bounds.empty() ? 0 : bounds.size() - 1; }
};
