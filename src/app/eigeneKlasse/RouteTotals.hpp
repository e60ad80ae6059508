#pragma once
// Totals over stored routes: how many, the time driven, and the distance and revenue
// summed per distance unit and per currency, so that no total adds miles to kilometres
// or one currency to another. Values that are not numbers (a record stored without
// them) add nothing.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class RouteVO;

class RouteTotals {
public:
    struct Sum {
        std::string label;  // the unit or currency the routes were recorded in
        double value = 0;
    };

    explicit RouteTotals(const std::vector<std::shared_ptr<RouteVO>>& routes);
    // Over the routes of `routes` at `selected` only.
    RouteTotals(const std::vector<std::shared_ptr<RouteVO>>& routes, const std::vector<std::size_t>& selected);

    std::size_t count = 0;
    double seconds = 0;
    // One sum per unit and per currency, in the order of their first route (newest first).
    std::vector<Sum> distances, revenues;
    // The revenue of the routes paid in cash and by card (as the driver chose), per currency.
    std::vector<Sum> cash, card;

    // All routes share one unit and one currency (or there are none).
    bool uniform() const { return distances.size() <= 1 && revenues.size() <= 1; }

    // The distance and revenue texts, one per line, each labelled with the unit / currency
    // its routes were recorded in; `unit` / `currency` labels the sum of routes that name
    // none (and the zero of no routes).
    std::vector<std::string> distanceTexts(const std::string& unit) const;
    std::vector<std::string> revenueTexts(const std::string& currency) const;
    // "Cash: 12.40 Euro", then "Card: …", one line per currency that has such routes;
    // none where the driver chose no payment.
    std::vector<std::string> paymentTexts(const std::string& currency) const;
    std::string timeText() const;

private:
    void add(const RouteVO& r);
    std::vector<std::string> texts(const std::vector<Sum>& sums, const std::string& label,
                                   std::string (*format)(double, const std::string&)) const;
};
