/*
 * Builds the listing by appending line after line to one string: a heading, a numbered block per
 * route, then the sums that RouteTotals works out. The list comes newest first, so body walks it
 * backwards, while the subject's date and the fallback labels are read from its front. An empty
 * list has no front element, so callers must rule that out beforehand.
 */
#include "eigeneKlasse/RouteExport.hpp"

#include "Sprache/Lang.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "eigeneKlasse/RouteTotals.hpp"

namespace {

// Date and time of day, "DD.MM.YYYY HH:MM:SS"; empty parts for a record without the date.
std::string when(const std::optional<rt::Date>& d) {
    // What two empty parts around the separator give, so a record without the date still fills its
    // line.
    if (!d) return " ";
    return AppVars::convert_date_to_Date_fullYear(*d) + " " + AppVars::convert_date_to_Hour_inclSecond(*d);
}

void line(std::string& out, const std::string& text) {
    out += text;
    out += '\n';
}

// The number is the route's place in this listing, not its receipt number.
void block(std::string& out, const RouteVO& r, std::size_t number) {
    const std::string underscores(33, '_');
    line(out, "-- " + std::to_string(number) + " --");
    line(out, when(r.startdate()));
    line(out, Lang::from + ":");
    // A missing address still takes its line, so the link below it keeps its place in the block.
    line(out, r.startadresse().value_or(""));
    line(out, Formats::mapLink(r.startletztlat(), r.startletztlon()));
    line(out, "");
    line(out, when(r.zieldate()));
    line(out, Lang::to + ":");
    line(out, r.zieladresse().value_or(""));
    line(out, Formats::mapLink(r.zielletzlat(), r.zielletzlon()));
    line(out, underscores);
    // Each block uses its own route's unit and currency; the newest route's labels matter only for
    // the totals.
    line(out, Lang::distance_travelled + ": " + Formats::distance(r.gefahreneStrecke(), r.unit().value_or("")));
    line(out, Lang::elapsed_time + ": " + AppVars::convert_to_Zeit_String(r.gefahreneZeit()));
    line(out, Lang::revenue + ": " + Formats::money(r.gesamtbetrag(), r.currency().value_or("")));
    line(out, underscores);
    line(out, Lang::route_example + ":");
    line(out, Formats::routeLink(r.startletztlat(), r.startletztlon(), r.zielletzlat(), r.zielletzlon()));
    line(out, std::string(34, '-'));
    line(out, "");
}

}  // namespace

std::string RouteExport::subject(const std::vector<std::shared_ptr<RouteVO>>& routes) {
    return Lang::route_export + " " + when(routes.front()->zieldate());
}

std::string RouteExport::body(const std::vector<std::shared_ptr<RouteVO>>& routes) {
    const std::string underscores(33, '_'), rule(35, '_');
    std::string out;
    // Only an estimate to save reallocations; a longer text simply grows the string.
    out.reserve(routes.size() * 700 + 1000);
    line(out, underscores);
    line(out, Lang::service);
    line(out, underscores);
    line(out, "");
    line(out, subject(routes));
    line(out, "");
    std::size_t number = 1;
    // Of three routes, routes[2] is printed first as "-- 1 --" and routes[0] last as "-- 3 --".
    for (auto it = routes.rbegin(); it != routes.rend(); ++it) block(out, **it, number++);
    line(out, "");
    line(out, "");
    line(out, rule);
    const RouteTotals totals(routes);
    const RouteVO& newest = *routes.front();
    // One line per text returned: routes recorded in two different units give two distance lines
    // under the same caption.
    for (const auto& t : totals.distanceTexts(newest.unit().value_or(""))) line(out, Lang::full_distance + ": " + t);
    line(out, Lang::full_time + ": " + totals.timeText());
    for (const auto& t : totals.revenueTexts(newest.currency().value_or(""))) line(out, Lang::full_revenue + ": " + t);
    line(out, rule);
    return out;
}
