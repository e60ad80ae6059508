// Reading what a driver typed into a tariff input: the value, or why it is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Sprache/Lang.hpp"
#include "eigeneKlasse/PriceInput.hpp"

namespace {

using Kind = PriceInput::Kind;
using Problem = PriceInput::Problem;

struct Case {
    const char* typed;
    Kind kind;
    Problem problem;
    double value;  // when read
};

TEST(PriceInput, ConversionsAndRefusals) {
    const std::string huge = "1" + std::string(400, '0');
    const std::string tiny = "0." + std::string(400, '0') + "1";
    const Case cases[] = {
        // decimal numerals with a point, as many decimals as typed
        {"2.5", Kind::Price, Problem::None, 2.5},
        {"3.", Kind::Price, Problem::None, 3},
        {".5", Kind::Price, Problem::None, 0.5},
        {"007", Kind::Price, Problem::None, 7},
        {"0", Kind::Price, Problem::None, 0},
        {"1.234", Kind::Price, Problem::None, 1.234},
        {"100000", Kind::Price, Problem::None, 100000},
        {"100000.00", Kind::Price, Problem::None, 100000},
        // no numeral: refused, never a non-number
        {"", Kind::Price, Problem::NotANumber, 0},
        {".", Kind::Price, Problem::NotANumber, 0},
        {"1.2.3", Kind::Price, Problem::NotANumber, 0},
        {"1..2", Kind::Price, Problem::NotANumber, 0},
        {"..", Kind::Price, Problem::NotANumber, 0},
        // the decimal comma is the decimal point, once
        {"1,5", Kind::Price, Problem::None, 1.5},
        {"3,5,0", Kind::Price, Problem::NotANumber, 0},
        {"3,5.0", Kind::Price, Problem::NotANumber, 0},
        {"1,5", Kind::Seconds, Problem::NotANumber, 0},
        // what the filter keeps out, should it arrive anyway
        {"-1", Kind::Price, Problem::NotANumber, 0},
        {" 2", Kind::Price, Problem::NotANumber, 0},
        {"1e3", Kind::Price, Problem::NotANumber, 0},
        {"nan", Kind::Price, Problem::NotANumber, 0},
        {"inf", Kind::Price, Problem::NotANumber, 0},
        // beyond a fare
        {"100000.01", Kind::Price, Problem::TooLarge, 0},
        {"999999", Kind::Price, Problem::TooLarge, 0},
        {huge.c_str(), Kind::Price, Problem::TooLarge, 0},  // beyond any double
        {tiny.c_str(), Kind::Price, Problem::None, 0},      // below any double
        // free seconds: a whole number up to a day
        {"90", Kind::Seconds, Problem::None, 90},
        {"007", Kind::Seconds, Problem::None, 7},
        {"0", Kind::Seconds, Problem::None, 0},
        {"86400", Kind::Seconds, Problem::None, 86400},
        {"86401", Kind::Seconds, Problem::TooLarge, 0},
        {"1.5", Kind::Seconds, Problem::NotANumber, 0},
        {"", Kind::Seconds, Problem::NotANumber, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed).substr(0, 20));
        const PriceInput::Reading r = PriceInput::read(c.typed, c.kind);
        EXPECT_EQ(r.problem, c.problem);
        if (c.problem == Problem::None) {
            EXPECT_DOUBLE_EQ(r.value, c.value);
        }
    }
}

// Free seconds as the menu and the input show them, also for what a damaged store may hold.
TEST(PriceInput, FreeSecondsText) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {90, "90"}, {0, "0"}, {89.6, "90"}, {-0.4, "0"}, {1e19, "10000000000000000000"}, {NAN, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(PriceInput::secondsText(c.seconds), c.text) << c.seconds;
}

TEST(PriceInput, RefusalsSayWhatIsWrongInTheCurrentLanguage) {
    Lang::setgerman();
    EXPECT_EQ(PriceInput::refusalMessage(PriceInput::read("1.2.3", Kind::Price), Kind::Price), Lang::not_a_number);
    EXPECT_EQ(PriceInput::refusalMessage(PriceInput::read("200000", Kind::Price), Kind::Price),
              "Zu hoch! Der höchste Wert ist 100000");
    EXPECT_EQ(PriceInput::refusalMessage(PriceInput::read("90000", Kind::Seconds), Kind::Seconds),
              "Zu hoch! Der höchste Wert ist 86400");
    Lang::resetForTest();
}

}  // namespace
