#pragma once
// The route export: a plain-text listing of every stored route, oldest first, followed
// by the totals, in the current language. Totals are labelled with the newest route's
// unit and currency when all routes share them; otherwise they are given per unit and
// per currency.
#include <memory>
#include <string>
#include <vector>

class RouteVO;

class RouteExport {
public:
    RouteExport() = delete;

    // Both need at least one route; `routes` newest first, as stored.
    static std::string subject(const std::vector<std::shared_ptr<RouteVO>>& routes);
    static std::string body(const std::vector<std::shared_ptr<RouteVO>>& routes);
};
