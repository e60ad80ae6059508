#include "eigeneKlasse/Adress_Request.hpp"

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
            if (body.find("<status>OK</status>") == std::string::npos || open == std::string::npos ||
                close == std::string::npos || close < open) {
                self->dispatchEvent("on_no_answer");
                return;
            }
            const auto from = open + std::string_view("<formatted_address>").size();
            std::string text;
            for (auto i = from; i < close; ++i) {
                if (body[i] == ',') {
                    text += '\n';
                    if (i + 1 < close && body[i + 1] == ' ') ++i;
                } else {
                    text += body[i];
                }
            }
            AppVars::adresse = text;
            self->dispatchEvent("on_alles_geladen");
        },
        [self](const std::string&) { self->dispatchEvent("on_no_answer"); });
}
