/*
 * Composes the plain-text receipt of a route and hands it to Sharing. The subject serves twice, as
 * the share's subject and as a line within the body. After the attempt the status bar shows the
 * outcome, and the caller gets it as the return value.
 */
#include "eigeneKlasse/Receipt.hpp"

#include "Main.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Overlays/Status_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "eigeneKlasse/Sharing.hpp"

namespace {
const std::string kRule(33, '_');
const std::string kDashes(34, '-');

// Day, month and year, one blank, the time with seconds; an unset date reads empty.
std::string dateLine(const std::optional<rt::Date>& d) {
    if (!d) return "";
    return AppVars::convert_date_to_Date_fullYear(*d) + " " + AppVars::convert_date_to_Hour_inclSecond(*d);
}
}  // namespace

std::string Receipt::subject(const RouteVO& r) {
    return Lang::receipt_for_your_drive + ": " + r.drivername().value_or("");
}

std::string Receipt::body(const RouteVO& r) {
    // How the distance was measured follows it, where the route knows.
    const std::string measure = Formats::distanceMeasure(r.distancerule(), r.fixshare());
    // An unset address, date, name, unit or currency becomes an empty string and its line stays,
    // so the number and order of lines are the same for every route. An empty measure drops its
    // brackets too.
    const std::string lines[] = {
        kRule,
        Lang::service,
        kRule,
        "",
        subject(r),
        "",
        dateLine(r.startdate()),
        Lang::from + ":",
        r.startadresse().value_or(""),
        Formats::mapLink(r.startletztlat(), r.startletztlon()),
        "",
        dateLine(r.zieldate()),
        Lang::to + ":",
        r.zieladresse().value_or(""),
        Formats::mapLink(r.zielletzlat(), r.zielletzlon()),
        kRule,
        Lang::distance_travelled + ": " + Formats::distance(r.gefahreneStrecke(), r.unit().value_or("")) +
            (measure.empty() ? "" : " (" + measure + ")"),
        Lang::elapsed_time + ": " + AppVars::convert_to_Zeit_String(r.gefahreneZeit()),
        Lang::price + ": " + Formats::money(r.gesamtbetrag(), r.currency().value_or("")),
        kRule,
        Lang::route_example + ":",
        Formats::routeLink(r.startletztlat(), r.startletztlon(), r.zielletzlat(), r.zielletzlon()),
        kDashes,
        "",
        Lang::thank_you,
        "",
        Lang::regards,
        r.drivername().value_or(""),
    };
    std::string out;
    for (const auto& l : lines) {
        // The address tells the first line from the rest, so newlines stand only between lines.
        // This needs l to be a reference into the array: a copy would have another address, and
        // the text would begin with a newline.
        if (&l != &lines[0]) out += '\n';
        out += l;
    }
    return out;
}

bool Receipt::share(const RouteVO& r) {
    const bool shared = Sharing::share(subject(r), body(r));
    // Without a main screen the message is skipped, but the result is still returned.
    if (Main::ms) Main::ms->status_Screen->set_Status(shared ? Lang::receipt_shared : Lang::receipt_not_shared);
    return shared;
}
