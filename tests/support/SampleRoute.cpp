/*
 * Fills a route with values computed from its index alone, so the same index gives the same route
 * in every run. Route 60, for example, starts 60,000,000 ms (16 h 40 min) after route 0, at house
 * number 61, and ends at number 15 with an amount of 87.456.
 */
#include "support/SampleRoute.hpp"

#include <string>

#include "VO/RouteVO.hpp"

namespace support {

std::shared_ptr<RouteVO> sampleRoute(int i) {
    const std::int64_t start = 1457161449000 + i * 1000000LL;  // 2016-03-05 07:04:09 UTC for route 0
    auto r = std::make_shared<RouteVO>();
    r->startadresse("Unter den Linden " + std::to_string(1 + i % 200) + "\n 10117 Berlin\n Germany");
    r->startgenauigkeit("accuracy: 4.5 meter");
    r->startdate(rt::Date{start});
    r->startletztlat(52.517037 + i * 1e-6);
    r->startletztlon(13.38886 - i * 1e-6);
    r->zieladresse("Alexanderplatz " + std::to_string(5 + i % 50) + "\n 10178 Berlin\n Germany");
    r->zielgenauigkeit("accuracy: 5 meter");
    // 1234 seconds after the start, in step with the gefahreneZeit set below.
    r->zieldate(rt::Date{start + 1234000});
    r->zielletzlat(52.5219);
    r->zielletzlon(13.4132);
    r->currency("Euro");
    r->unit("km");
    r->baseprice(2.8);
    r->cost(1.8);
    r->waitingprice(24);
    r->freeseconds(0);
    r->drivername("Mirko Tavelin");
    r->gesamtbetrag(27.456 + i);
    r->gefahreneStrecke(12.345);
    r->gefahreneZeit(1234);
    r->driver_id(0);
    return r;
}

}  // namespace support
