/*
 * Tests routes against a driver and a period, and returns positions in the list instead of routes.
 * Such positions hold only while the list keeps its order and size.
 */
#include "eigeneKlasse/RouteSelection.hpp"

#include <unordered_set>

#include "VO/RouteVO.hpp"

std::optional<rt::Date> RouteSelection::tripDate(const RouteVO& r) {
    return r.zieldate() ? r.zieldate() : r.startdate();
}

bool RouteSelection::matches(const RouteVO& r) const {
    // A route without a driver name compares as an empty name.
    if (driver && r.drivername().value_or("") != *driver) return false;
    // Leaves before any date is read, which is how an undated route still matches the whole
    // history.
    if (period.kind() == PeriodKind::All) return true;
    const auto when = tripDate(r);
    return when && period.contains(*when);
}

std::vector<std::size_t> RouteSelection::indicesIn(const Routes& routes) const {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < routes.size(); ++i)
        if (matches(*routes[i])) out.push_back(i);
    return out;
}

std::vector<std::string> RouteSelection::drivers(const Routes& routes, const std::string& current) {
    std::vector<std::string> out{current};
    // Starting with the current name keeps it from being listed twice: current "A" with routes of
    // B, A, B gives A, B.
    std::unordered_set<std::string> seen{current};
    for (const auto& r : routes)
        if (const auto& name = r->drivername(); name && !name->empty() && seen.insert(*name).second)
            out.push_back(*name);
    return out;
}
