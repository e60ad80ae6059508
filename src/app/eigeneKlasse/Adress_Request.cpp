#include "eigeneKlasse/Adress_Request.hpp"

#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "eigeneKlasse/Settings.hpp"
#include "runtime/Services.hpp"
#include "runtime/Stage.hpp"

void Adress_Request::init() {
    letztlat = AppVars::letztlat;
    letztlon = AppVars::letztlon;
    rt::WebClient* web = rt::platform().web;
    auto self = shared_from_this();
    if (!web) {
        // Never inside init(): the caller subscribes after creating the lookup.
        rt::platform().stage->clock().schedule(rt::platform().stage->clock().now(),
                                               [self] { self->dispatchEvent("on_no_answer"); });
        return;
    }
    rt::WebRequest req;
    req.url = Settings::geocodeBase() + "/maps/api/geocode/xml";
    req.query = {{"latlng", Formats::coordinate(letztlat) + "," + Formats::coordinate(letztlon)},
                 {"language", "en"},
                 {"sensor", "false"}};
    web->send(
        req,
        [self](const std::string& body) {
            const auto open = body.find("<formatted_address>");
            const auto close = body.find("</formatted_address>");
            const bool found = open != std::string::npos && close != std::string::npos && close > open;
            const bool ok = body.find("<status>OK</status>") != std::string::npos;
            if (!ok && found) {
                self->dispatchEvent("on_no_answer");
                return;
            }
            if (found) {
                const auto from = open + std::string_view("<formatted_address>").size();
                std::string text = body.substr(from, close - from);
                for (auto& c : text)
                    if (c == ',') c = '\n';
                AppVars::adresse = text;
            } else {
                AppVars::adresse = Lang::no_local_query;
            }
            self->dispatchEvent("on_alles_geladen");
        },
        [self](const std::string&) { self->dispatchEvent("on_no_answer"); });
}
