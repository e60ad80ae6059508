#pragma once
// What a driver typed into a tariff input, read as a value or refused. A price is a
// decimal numeral with at most one point or comma ("2.5", "2,5", "3.", ".5", "007"),
// the comma being the decimal point of many languages; free seconds are a
// whole number. Text that is no such numeral, and values beyond what a fare can be, are
// refused, so that a tariff never holds a non-number or an absurd amount.
#include <string>

class PriceInput {
public:
    PriceInput() = delete;

    enum class Kind { Price, Seconds };
    enum class Problem { None, NotANumber, TooLarge };

    // Highest base price, price per unit and waiting price per hour.
    static constexpr double kMaxPrice = 100000;
    // Highest number of free seconds: one day.
    static constexpr double kMaxFreeSeconds = 86400;

    struct Reading {
        double value = 0;
        Problem problem = Problem::None;
        bool ok() const { return problem == Problem::None; }
    };

    static Reading read(const std::string& text, Kind kind);

    // The characters an input of this kind lets the driver type ("0-9.," or "0-9").
    static const char* allowedCharacters(Kind kind);
    static double maximum(Kind kind) { return kind == Kind::Price ? kMaxPrice : kMaxFreeSeconds; }
    // Free seconds as a plain whole number ("90"); no finite number reads "0".
    static std::string secondsText(double seconds);
    // The message for a refused reading, in the current language.
    static std::string refusalMessage(const Reading& r, Kind kind);
};
