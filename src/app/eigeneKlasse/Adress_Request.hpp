#pragma once
// One address lookup of the current position: a reverse-geocoding request on the web
// client, its answer left in AppVars::adresse. Made with std::make_shared; while its
// request is outstanding the request's callbacks keep it alive, so a caller may let go
// of it after init(). Listeners run later on the app's thread, never inside init().
//
// Events, each after the status text it goes with ("on_lookup_status", its data the
// text for the status bar; the owner of the lookup shows it):
//   "on_alles_geladen"   an answer was read; AppVars::adresse holds the address lines or
//                        the no_local_query text
//   "on_no_geo_support"  "mobile" mode on a device without a position sensor; no request
//   "on_no_answer"       no usable answer (no connection, time limit, an answer too large,
//                        an address with a status other than "OK"); AppVars::adresse is
//                        unchanged, failure() names why
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Clock.hpp"
#include "runtime/Event.hpp"
#include "runtime/Services.hpp"
#include "eigeneKlasse/EventNames.hpp"

class Adress_Request : public rt::EventDispatcher, public std::enable_shared_from_this<Adress_Request> {
public:
    static constexpr const char* kPath = "/maps/api/geocode/xml";

    Adress_Request();

    // Starts one lookup of AppVars::letztlat, AppVars::letztlon. A lookup still
    // outstanding from an earlier init() is dropped: only the newest one answers.
    void init();

    double letztlat = 0, letztlon = 0;  // the position asked for
    double letztacc = 0;                // and the accuracy of its fix

    // The status text of the last lookup that gave no answer; empty while none failed.
    const std::string& failure() const { return failure_; }

    // The query of a lookup of (lat, lon): latlng, language "en", sensor "false", and
    // key when one is configured.
    static std::vector<std::pair<std::string, std::string>> query(double lat, double lon, const std::string& key);

private:
    void onAnswer(const std::string& body);
    void onFailure();
    void later(std::function<void()> fn);
    void status(const std::string& text);
    void fail(const std::string& why);

    std::string url_;
    std::string key_;
    std::string failure_;
    rt::WebClient::Cancel cancel_;
    rt::OneShot deferred_;
};
