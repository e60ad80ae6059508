/*
 * Turns a route's prices and measures into itemised fare lines and does the money arithmetic for
 * them. The currency text is folded and matched against two lists to get its number of decimals;
 * rounding, counting in smallest units and converting back all rest on that number, so one fare
 * has to keep to one currency text. fareLinesOf hands back the stored lines or, if there are none,
 * rebuilds them with these helpers.
 */
#include "eigeneKlasse/FareLines.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

#include "VO/RouteVO.hpp"
#include "eigeneKlasse/Formats.hpp"

namespace {
// Read in both directions, by storedName and fareLineKindNamed; a kind without an entry here would
// be stored under an empty name and not be found again.
constexpr std::array<std::pair<FareLine::Kind, std::string_view>, 9> kKinds{{
    {FareLine::Kind::Base, "base"},
    {FareLine::Kind::Distance, "distance"},
    {FareLine::Kind::Waiting, "waiting"},
    {FareLine::Kind::Flat, "flat"},
    {FareLine::Kind::Extra, "extra"},
    {FareLine::Kind::Tip, "tip"},
    {FareLine::Kind::Discount, "discount"},
    {FareLine::Kind::MinimumTopUp, "minimum"},
    {FareLine::Kind::Rounding, "rounding"},
}};

// Currencies without a smallest unit below the whole, and those counted in thousandths,
// by code, name or sign as a driver would type them.
constexpr std::string_view kWhole[] = {"jpy", "yen", "¥",    "円",  "krw", "won", "₩",   "원",
                                       "vnd", "₫",   "dong", "isk", "clp", "pyg", "ugx", "rwf",
                                       "xaf", "xof", "xpf",  "kmf", "gnf", "djf", "bif", "vuv"};
constexpr std::string_view kThousandths[] = {"kwd", "bhd", "jod", "tnd", "omr", "iqd", "lyd"};

// Bytes go through unsigned char because isspace and tolower are undefined for negative values,
// which the bytes of a sign such as ¥ can be. " JPY " becomes "jpy".
std::string folded(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

double finiteOrZero(double v) { return std::isfinite(v) ? v : 0; }

double power10(int decimals) { return decimals == 0 ? 1 : decimals == 2 ? 100 : 1000; }
}  // namespace

std::string_view storedName(FareLine::Kind kind) {
    for (const auto& [k, name] : kKinds)
        if (k == kind) return name;
    return {};
}

std::optional<FareLine::Kind> fareLineKindNamed(std::string_view name) {
    for (const auto& [k, n] : kKinds)
        if (n == name) return k;
    return std::nullopt;
}

int currencyDecimals(std::string_view currency) {
    const std::string c = folded(currency);
    if (std::find(std::begin(kWhole), std::end(kWhole), c) != std::end(kWhole)) return 0;
    if (std::find(std::begin(kThousandths), std::end(kThousandths), c) != std::end(kThousandths)) return 3;
    return 2;
}

double roundToCurrency(double amount, std::string_view currency) {
    return Formats::rounded(amount, currencyDecimals(currency));
}

std::int64_t minorUnits(double amount, std::string_view currency) {
    const int decimals = currencyDecimals(currency);
    // Beyond 2^53 smallest units a double holds no exact count; no fare comes near it.
    constexpr double kLimit = 9007199254740992.0;
    // The product can miss the whole number by a hair: 1.15 * 100 gives 114.99999999999999, which
    // llround turns into 115. The clamp also catches a product that overflows to infinity, which
    // llround could not convert.
    const double units = std::clamp(Formats::rounded(amount, decimals) * power10(decimals), -kLimit, kLimit);
    return std::llround(units);
}

double fromMinorUnits(std::int64_t units, std::string_view currency) {
    return static_cast<double>(units) / power10(currencyDecimals(currency));
}

double fareTotal(const std::vector<FareLine>& lines, std::string_view currency) {
    std::int64_t sum = 0;
    // 0.10 and 0.20 add as 10 + 20, so no binary residue builds up over the lines.
    for (const FareLine& l : lines) sum += minorUnits(l.amount, currency);
    return fromMinorUnits(sum, currency);
}

std::vector<FareLine> fareLinesOf(const RouteVO& route) {
    if (!route.farelines().empty()) return route.farelines();
    const std::string currency = route.currency().value_or("");
    const std::string tariff = route.tariffname().value_or("");
    const double base = finiteOrZero(route.baseprice());
    const double distance = finiteOrZero(route.gefahreneStrecke());
    const double perUnit = finiteOrZero(route.cost());
    // More free seconds than counted time give 0, not a negative charge: 90 s with 120 free leave
    // 0.
    const double waited = std::max(0.0, finiteOrZero(route.gefahreneZeit()) - finiteOrZero(route.freeseconds()));
    const double perHour = finiteOrZero(route.waitingprice());
    std::vector<FareLine> lines{
        {FareLine::Kind::Base, "", tariff, 1, base, roundToCurrency(base, currency)},
        {FareLine::Kind::Distance, "", tariff, distance, perUnit, roundToCurrency(distance * perUnit, currency)},
        {FareLine::Kind::Waiting, "", tariff, waited, perHour, roundToCurrency(waited * perHour / 3600, currency)},
    };
    // The meter showed the unrounded sum, rounded once; the lines must come to that.
    const double total = std::isfinite(route.gesamtbetrag()) ? route.gesamtbetrag() : fareTotal(lines, currency);
    // For example, base 3.00, 1.37 at 2.15 (2.9455) and 50 s at 30 an hour (0.4167) sum to 6.3622,
    // so the meter's total is 6.36; the lines read 3.00, 2.95 and 0.42, together 6.37. Then 636 -
    // 637 leaves -1, a Rounding line of -0.01. Where the total was not finite, the lines' own sum
    // stands in for it and nothing is left.
    const std::int64_t left = minorUnits(total, currency) - minorUnits(fareTotal(lines, currency), currency);
    if (left != 0) {
        const double amount = fromMinorUnits(left, currency);
        lines.push_back({FareLine::Kind::Rounding, "", tariff, 1, amount, amount});
    }
    return lines;
}
