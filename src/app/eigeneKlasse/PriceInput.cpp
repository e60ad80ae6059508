#include "eigeneKlasse/PriceInput.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "Sprache/Lang.hpp"

PriceInput::Reading PriceInput::read(const std::string& typed, Kind kind) {
    // A decimal comma is the decimal point: "3,50" is 3.50.
    std::string text = typed;
    std::size_t digits = 0, points = 0;
    for (char& c : text) {
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if ((c == '.' || c == ',') && kind == Kind::Price) {
            c = '.';
            ++points;
        } else {
            return {0, Problem::NotANumber};
        }
    }
    if (digits == 0 || points > 1) return {0, Problem::NotANumber};

    double value = 0;
    // from_chars reads "3." and ".5" as a decimal numeral would, and never uses a locale.
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (err == std::errc::result_out_of_range) {
        // Beyond a double either way: a whole part with a digit other than 0 is far too
        // large; otherwise the numeral is smaller than any double and reads as 0.
        const std::string whole = text.substr(0, text.find('.'));
        if (whole.find_first_not_of('0') != std::string::npos) return {0, Problem::TooLarge};
        return {0, Problem::None};
    }
    if (err != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return {0, Problem::NotANumber};
    if (value > maximum(kind)) return {0, Problem::TooLarge};
    return {value, Problem::None};
}

const char* PriceInput::allowedCharacters(Kind kind) { return kind == Kind::Price ? "0-9.," : "0-9"; }

std::string PriceInput::secondsText(double seconds) {
    if (!std::isfinite(seconds)) return "0";
    // Printed from the double itself: a stored value beyond a 64-bit whole number would
    // not survive a conversion to one. Adding 0 turns a rounded -0 into 0.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", std::round(seconds) + 0.0);
    return buf;
}

std::string PriceInput::refusalMessage(const Reading& r, Kind kind) {
    if (r.problem == Problem::TooLarge)
        return Lang::value_too_large + " " + std::to_string(static_cast<long long>(maximum(kind)));
    return Lang::not_a_number;
}
