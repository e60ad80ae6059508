#pragma once
// Which stored routes the history shows: those of one period, of one driver or of all.
// A route belongs to the day it ended on (a trip over midnight counts on the day its
// fare was taken), or, stored without an end, to the day it started; a route with
// neither date belongs to the whole history only.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "eigeneKlasse/Period.hpp"

class RouteVO;

class RouteSelection {
public:
    using Routes = std::vector<std::shared_ptr<RouteVO>>;

    Period period;
    std::optional<std::string> driver;  // none: every driver

    static std::optional<rt::Date> tripDate(const RouteVO& r);
    bool matches(const RouteVO& r) const;
    // The indices in `routes` of the routes that match, in their order.
    std::vector<std::size_t> indicesIn(const Routes& routes) const;

    // Every driver name of `routes`, `current` first, then as the routes come (newest
    // first), each once.
    static std::vector<std::string> drivers(const Routes& routes, const std::string& current);
};
