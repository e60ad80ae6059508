// The receipt's amounts in three currencies: every line rounded half away from zero to
// the currency's smallest unit, the lines adding up to the total the meter showed, and
// the VAT within that total rounded the same way.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "eigeneKlasse/ReceiptAmounts.hpp"

namespace {
using K = FareLine::Kind;

FareLine line(K kind, double amount) { return {kind, "", "", 1, amount, amount}; }

// The VAT is the part contained in the total, total * rate / (100 + rate), worked out in smallest
// units: 1498 * 19 / 119 = 239.18 gives 239, which leaves 1259 net. For three pence at 20 % it is
// exactly 0.5 and becomes 1.
TEST(ReceiptAmounts, LinesTotalAndVatInThreeCurrencies) {
    struct Row {
        const char* what;
        const char* currency;
        std::vector<FareLine> fare;
        double total, rate;
        // In order and with their sign, a rounding line last. 1.005 and 2.005 are stored as
        // doubles just below the half, yet must give 101 and 201; their sum 302 is one over the
        // total 301, hence the -1.
        std::vector<std::int64_t> units;  // of the receipt's lines
        std::int64_t vat, net;
        std::string vatText;
    };
    // Stands for a missing rate: the VAT must then be 0 and the net equal to the total, with no
    // NaN carried into the units.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Row rows[] = {
        {"Euro at 19 %",
         "Euro",
         {line(K::Base, 4.3), line(K::Distance, 7.68), line(K::Waiting, 3)},
         14.98,
         19,
         {430, 768, 300},
         239,
         1259,
         "2.39"},
        {"a half of a penny rounds up", "GBP", {line(K::Base, 0.03)}, 0.03, 20, {3}, 1, 2, "0.01"},
        {"yen in whole units",
         "JPY",
         {line(K::Base, 500), line(K::Distance, 1231.5)},
         1731.5,
         10,
         {500, 1232},
         157,
         1575,
         "157"},
        {"dinar in thousandths",
         "KWD",
         {line(K::Base, 0.35), line(K::Distance, 0.1235)},
         0.4735,
         5,
         {350, 124},
         23,
         451,
         "0.023"},
        {"lines rounded up past the total: a rounding line settles it",
         "Euro",
         {line(K::Base, 1.005), line(K::Distance, 2.005)},
         3.01,
         0,
         {101, 201, -1},
         0,
         301,
         "0.00"},
        {"a line of nothing is left out, and no rate is no VAT",
         "Euro",
         {line(K::Base, 2.8), line(K::Waiting, 0.001)},
         2.8,
         nan,
         {280},
         0,
         280,
         "0.00"},
        {"a discount counts against the total",
         "Euro",
         {line(K::Base, 10), line(K::Discount, -1.5)},
         8.5,
         7,
         {1000, -150},
         56,
         794,
         "0.56"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const ReceiptAmounts a(r.fare, r.total, r.rate, r.currency);
        std::vector<std::int64_t> units;
        std::int64_t sum = 0;
        for (const auto& l : a.lines) {
            units.push_back(l.units);
            sum += l.units;
        }
        EXPECT_EQ(units, r.units);
        // Compared with the object's own total, so a missing or wrong rounding line shows up here
        // as well.
        EXPECT_EQ(sum, a.total);
        EXPECT_EQ(a.vat, r.vat);
        EXPECT_EQ(a.net, r.net);
        EXPECT_EQ(a.net + a.vat, a.total);
        // The number of decimals follows the currency: 239 reads 2.39 in Euro, 157 stays 157 in
        // yen and 23 reads 0.023 in dinar.
        EXPECT_EQ(a.text(a.vat), r.vatText);
    }
}

}  // namespace
