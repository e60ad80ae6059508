/*
 * Turns a stored payment into display text, and records a choice by putting a changed copy in the
 * old route's place.
 */
#include "eigeneKlasse/Payment.hpp"

#include "Sprache/Lang.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/FleetSender.hpp"
#include "eigeneKlasse/TripRecorder.hpp"

std::string Payment::text(const std::optional<std::string>& payment) {
    if (payment == kCash) return Lang::cash;
    if (payment == kCard) return Lang::card;
    return "";
}

std::shared_ptr<RouteVO> Payment::choose(const std::shared_ptr<RouteVO>& route, const std::string& payment) {
    if (route->payment() == payment) return route;
    auto paid = route->copy();
    paid->payment(payment);
    // The swap precedes the save, so that speicherSO runs with the copy already in place.
    TripRecorder::replaceRoute(route, paid);
    FleetSender::get().queuePayment(*paid);
    AppVars::speicherSO();
    return paid;
}
