#pragma once
// A trip's fare, line by line: what the receipt itemises, what the exports and the fleet
// rows read. Every line's amount is rounded half away from zero to the currency's smallest
// unit (cents for most, whole yen, thousandths of a dinar), and the lines of a trip add up
// to its total exactly: the last line, Rounding, takes up what rounding the parts left over.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RouteVO;

struct FareLine {
    enum class Kind { Base, Distance, Waiting, Flat, Extra, Tip, Discount, MinimumTopUp, Rounding };
    Kind kind = Kind::Base;
    // The name the driver gave an extra, a tip or a discount; empty for the meter's own
    // lines, which are named by their kind in the reader's language.
    std::string label;
    // The tariff plan the line was charged on.
    std::string tariff;
    // Distance: in the route's unit; Waiting: the charged seconds (beyond the free ones);
    // every other kind: 1.
    double quantity = 0;
    // Distance: the price per unit; Waiting: the price per hour; every other kind: the amount.
    double rate = 0;
    // In the currency, rounded to its smallest unit; a discount is negative.
    double amount = 0;

    bool operator==(const FareLine&) const = default;
};

// The stored name of a kind ("base", "distance", …) and back; nullopt for a name no kind has.
std::string_view storedName(FareLine::Kind kind);
std::optional<FareLine::Kind> fareLineKindNamed(std::string_view name);

// Decimals of the currency's smallest unit: 0 for the yen, the won and their kin, 3 for the
// dinars of Kuwait, Bahrain, Jordan, Tunisia and Oman, 2 for every other text (and for "Euro").
int currencyDecimals(std::string_view currency);
// The amount rounded half away from zero to the currency's smallest unit, as the amount
// reads in decimals (2.675 Euro is 2.68, as the meter shows it); not finite reads 0.
double roundToCurrency(double amount, std::string_view currency);
// The amount in the currency's smallest units (2.68 Euro: 268), rounded as above.
std::int64_t minorUnits(double amount, std::string_view currency);
// A count of the currency's smallest units as an amount (268: 2.68 Euro).
double fromMinorUnits(std::int64_t units, std::string_view currency);
// The sum of the lines' amounts, added in the currency's smallest units.
double fareTotal(const std::vector<FareLine>& lines, std::string_view currency);

// The route's lines: those stored with it; for a route recorded without them, base price,
// distance × price per unit and charged waiting time × waiting price, from its fields, and a
// Rounding line where their rounded amounts miss its rounded total.
std::vector<FareLine> fareLinesOf(const RouteVO& route);
