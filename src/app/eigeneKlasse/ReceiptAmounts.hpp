#pragma once
// The amounts of an itemised receipt, in the currency's smallest units (cents for most,
// whole yen, thousandths of a dinar). Every line is rounded half away from zero on its
// own; the lines add up to the total exactly, the total the meter showed (a rounding line
// takes what the lines lack of it); the VAT is the part of the total at the route's rate,
// rounded the same way, and the net the rest.
#include <cstdint>
#include <string>
#include <vector>

#include "eigeneKlasse/FareLines.hpp"

class RouteVO;

class ReceiptAmounts {
public:
    struct Line {
        FareLine fare;
        std::int64_t units = 0;
    };

    explicit ReceiptAmounts(const RouteVO& route);
    // `vatRate` in percent; no number, or 0 and below: none.
    ReceiptAmounts(const std::vector<FareLine>& fare, double total, double vatRate, const std::string& currency);

    std::vector<Line> lines;  // the fare's lines that come to an amount, in their order
    std::int64_t total = 0, net = 0, vat = 0;
    double vatRate = 0;  // 0: the receipt shows no VAT
    int decimals = 2;    // of the currency's smallest unit

    std::string text(std::int64_t units) const;  // "12.34", as many decimals as the currency has
};
