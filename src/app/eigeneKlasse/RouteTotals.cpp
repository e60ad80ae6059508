/*
 * Adds up routes one at a time and turns the sums into text on request. Both constructors feed
 * add, which files distance and money under the route's own label, and the text methods only read
 * what was gathered. Labels are compared as exact strings, so two spellings of one unit make two
 * sums.
 */
#include "eigeneKlasse/RouteTotals.hpp"

#include <cmath>

#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "eigeneKlasse/Payment.hpp"
#include "Sprache/Lang.hpp"

namespace {
// The entry for a label is made before the value is tested. A route whose value is not finite
// therefore adds nothing to the sum, yet its label is listed and counts in uniform().
void addTo(std::vector<RouteTotals::Sum>& sums, const std::string& label, double v) {
    RouteTotals::Sum* sum = nullptr;
    for (auto& s : sums)
        if (s.label == label) sum = &s;
    if (!sum) sum = &sums.emplace_back(RouteTotals::Sum{label, 0});
    if (std::isfinite(v)) sum->value += v;
}
}  // namespace

RouteTotals::RouteTotals(const std::vector<std::shared_ptr<RouteVO>>& routes) {
    for (const auto& r : routes) add(*r);
}

RouteTotals::RouteTotals(const std::vector<std::shared_ptr<RouteVO>>& routes,
                         const std::vector<std::size_t>& selected) {
    for (std::size_t i : selected) add(*routes[i]);
}

void RouteTotals::add(const RouteVO& r) {
    // Counts routes with missing figures too, so count can exceed the number of values behind a
    // sum.
    ++count;
    if (std::isfinite(r.gefahreneZeit())) seconds += r.gefahreneZeit();
    addTo(distances, r.unit().value_or(""), r.gefahreneStrecke());
    addTo(revenues, r.currency().value_or(""), r.gesamtbetrag());
    // A route with any other payment value enters neither list, so cash and card together need not
    // reach the revenue.
    if (r.payment() == Payment::kCash) addTo(cash, r.currency().value_or(""), r.gesamtbetrag());
    if (r.payment() == Payment::kCard) addTo(card, r.currency().value_or(""), r.gesamtbetrag());
}

// With one label the result is exactly one text, even for no routes, which give a zero under
// `label`. Otherwise each sum gets its own: 5 and 7 in km with 3 in mi give a text for 12 km and
// one for 3 mi. uniform() looks at units and currencies together, so mixed currencies send the
// distances down the second path as well.
std::vector<std::string> RouteTotals::texts(const std::vector<Sum>& sums, const std::string& label,
                                            std::string (*format)(double, const std::string&)) const {
    // Routes of one unit or currency keep it; `label` names only what no route names.
    if (uniform())
        return {sums.empty() || sums.front().label.empty() ? format(sums.empty() ? 0 : sums.front().value, label)
                                                           : format(sums.front().value, sums.front().label)};
    std::vector<std::string> out;
    for (const auto& s : sums) out.push_back(format(s.value, s.label));
    return out;
}

std::vector<std::string> RouteTotals::distanceTexts(const std::string& unit) const {
    return texts(distances, unit, &Formats::distance);
}
std::vector<std::string> RouteTotals::revenueTexts(const std::string& currency) const {
    return texts(revenues, currency, &Formats::money);
}
std::vector<std::string> RouteTotals::paymentTexts(const std::string& currency) const {
    std::vector<std::string> out;
    // The pairs hold pointers, so the loop copies neither captions nor sums. An empty list adds no
    // line.
    for (const auto& [paid, sums] : {std::pair{&Lang::cash, &cash}, std::pair{&Lang::card, &card}})
        for (const auto& s : *sums)
            out.push_back(*paid + ": " + Formats::money(s.value, s.label.empty() ? currency : s.label));
    return out;
}

std::string RouteTotals::timeText() const { return AppVars::convert_to_Zeit_String(seconds); }
