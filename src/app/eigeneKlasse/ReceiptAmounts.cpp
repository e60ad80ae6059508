/*
 * Converts a fare to whole smallest units and makes it add up. The constructor works in a fixed
 * order, since each step needs the one before: lines and their sum, the total, the rounding line,
 * the VAT, the net.
 */
#include "eigeneKlasse/ReceiptAmounts.hpp"

#include <algorithm>
#include <cmath>

#include "VO/RouteVO.hpp"
#include "eigeneKlasse/Formats.hpp"

ReceiptAmounts::ReceiptAmounts(const RouteVO& route)
    : ReceiptAmounts(fareLinesOf(route), route.gesamtbetrag(), route.vatrate(), route.currency().value_or("")) {}

ReceiptAmounts::ReceiptAmounts(const std::vector<FareLine>& fare, double totalAmount, double rate,
                               const std::string& currency)
    : vatRate(std::isfinite(rate) && rate > 0 ? rate : 0), decimals(currencyDecimals(currency)) {
    std::int64_t sum = 0;
    for (const FareLine& f : fare) {
        const std::int64_t units = minorUnits(f.amount, currency);
        if (units == 0) continue;  // a part that charged nothing is no line of the receipt
        lines.push_back({f, units});
        sum += units;
    }
    // A total that is not finite gives way to the sum of the lines, which then needs no rounding
    // line.
    total = std::isfinite(totalAmount) ? minorUnits(totalAmount, currency) : sum;
    // Lines of 500 and 333 with a total of 830 get a rounding line of -3. A rounding line already
    // there takes the difference instead, and goes if that leaves it at 0.
    if (sum != total) {
        auto rounding = std::find_if(lines.begin(), lines.end(),
                                     [](const Line& l) { return l.fare.kind == FareLine::Kind::Rounding; });
        if (rounding == lines.end())
            lines.push_back({{FareLine::Kind::Rounding, "", "", 1, 0, 0}, total - sum});
        else if ((rounding->units += total - sum) == 0)
            lines.erase(rounding);
    }
    // The VAT within the gross total: total × rate / (100 + rate), in whole smallest units.
    if (vatRate > 0) vat = std::llround(Formats::rounded(static_cast<double>(total) * vatRate / (100 + vatRate), 0));
    // Taken as the remainder, so net and VAT always add up to the total: 1190 at 19 percent is 190
    // VAT and 1000 net.
    net = total - vat;
}

std::string ReceiptAmounts::text(std::int64_t units) const { return Formats::minorUnitsText(units, decimals); }
