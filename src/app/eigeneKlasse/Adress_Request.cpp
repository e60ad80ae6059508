/*
 * Turns the last known position into an address: init() sends one web request, whose callbacks
 * lead to onAnswer() or onFailure(). A failed request and an answer without a place both end in
 * fail(). The result travels through the global AppVars::adresse, written before the event that
 * announces it. cancel_ and deferred_ stand for the outstanding request and the delayed report,
 * and init() drops both before it begins anew.
 */
#include "eigeneKlasse/Adress_Request.hpp"

#include "eigeneKlasse/Formats.hpp"

#include <charconv>
#include <utility>

#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/GeocodeAnswer.hpp"
#include "eigeneKlasse/Settings.hpp"
#include "runtime/Stage.hpp"

Adress_Request::Adress_Request() : url_(Settings::geocodeBase() + kPath), key_(Settings::geocodeKey()) {}

std::vector<std::pair<std::string, std::string>> Adress_Request::query(double lat, double lon, const std::string& key) {
    std::vector<std::pair<std::string, std::string>> q = {
        {"latlng", Formats::coordinate(lat) + "," + Formats::coordinate(lon)}, {"language", "en"}, {"sensor", "false"}};
    // An empty key leaves the parameter out of the query altogether.
    if (!key.empty()) q.emplace_back("key", key);
    return q;
}

void Adress_Request::status(const std::string& text) { dispatchEvent(EventName::lookup_status, text); }

void Adress_Request::later(std::function<void()> fn) {
    // On the stage's clock, so that it runs in the next frame and not inside init().
    if (auto* stage = rt::platform().stage)
        deferred_ = rt::OneShot(stage->clock(), 0, std::move(fn));
    else
        fn();  // no clock to wait on
}

void Adress_Request::init() {
    // cancel_ is emptied before the call, so it is already null while the old request is being
    // cancelled.
    if (cancel_) std::exchange(cancel_, nullptr)();
    deferred_.cancel();
    // Needs an owning shared_ptr; without one this throws std::bad_weak_ptr.
    auto self = shared_from_this();

    rt::PositionSource* sensor = rt::platform().position;
    const bool noSensor = !sensor || !sensor->available();
    rt::WebClient* web = rt::platform().web;
    if (AppVars::mode == "mobile" && noSensor) {
        later([self] {
            self->dispatchEvent(EventName::no_geo_support);
            self->status("NO GPS SUPPORT !!!");
        });
        return;
    }

    // Copied, so that the fields keep the position asked for while AppVars moves on.
    letztlat = AppVars::letztlat;
    letztlon = AppVars::letztlon;
    letztacc = AppVars::letztacc;
    failure_.clear();
    status(Lang::requesting_position);
    if (!web) {
        later([self] { self->onFailure(); });
        return;
    }
    // Each callback holds the object: it lives until its answer or failure has been handled.
    cancel_ = web->send(
        {url_, "GET", query(letztlat, letztlon, key_)}, [self](const std::string& body) { self->onAnswer(body); },
        [self](const std::string&) { self->onFailure(); });
}

void Adress_Request::onAnswer(const std::string& body) {
    // The request is over; a later init() must not cancel it.
    cancel_ = nullptr;
    const GeocodeAnswer answer = GeocodeAnswer::read(body);
    switch (answer.outcome) {
    case GeocodeAnswer::Outcome::Address:
        AppVars::adresse = answer.adresse;
        status(Lang::position);
        dispatchEvent(EventName::alles_geladen);
        return;
    case GeocodeAnswer::Outcome::NoPlace:
        fail("cant find the place");
        return;
    // Counts as loaded: the substitute text replaces the old address, whereas NoPlace leaves it
    // standing.
    case GeocodeAnswer::Outcome::NoResult:
        AppVars::adresse = Lang::no_local_query;
        status(Lang::position);
        dispatchEvent(EventName::alles_geladen);
        return;
    }
}

void Adress_Request::onFailure() {
    cancel_ = nullptr;
    fail(Lang::please_check_internet);
}

void Adress_Request::fail(const std::string& why) {
    // Set before the events, so that their listeners can already read failure().
    failure_ = why;
    status(why);
    dispatchEvent(EventName::no_answer);
}
