#pragma once
// A stored route with the figures the totals and the export read.
#include <memory>
#include <string>

#include "VO/RouteVO.hpp"

inline std::shared_ptr<RouteVO> routeRecord(double distance, double seconds, double fare, const char* unit = "km",
                                            const char* currency = "Euro") {
    auto r = std::make_shared<RouteVO>();
    r->gefahreneStrecke(distance);
    r->gefahreneZeit(seconds);
    r->gesamtbetrag(fare);
    r->unit(std::string(unit));
    r->currency(std::string(currency));
    return r;
}
