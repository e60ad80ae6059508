// Numbers in the store's JSON text: the writer takes shortcuts for common numbers, and
// every one must come out exactly as the shortest round-trip form.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "store/JsonWriter.hpp"

namespace {

// The inner block destroys the writer before the text is returned, so anything it might add at its
// end is included.
std::string written(double d) {
    std::string out;
    {
        store::JsonWriter w(out);
        w.number(d);
    }
    return out;
}

// Without a format or precision, to_chars gives the shortest text that parses back to the same
// double; that is at most 24 characters, so the buffer suffices.
std::string shortest(double d) {
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, d).ptr);
}

TEST(JsonWriterNumbers, MatchTheShortestRoundTripForm) {
    const double cases[] = {
        0,
        1,
        -1,
        7,
        99999,
        -99999,
        100000,
        1e5 + 0.5,
        123456789,
        1450000000000.0,  // whole
        0.5,
        0.1,
        0.001,
        0.0001,
        2.8,
        1.8,
        12.34 + 5,
        5.4321,
        -74.010101,
        52.520008 + 3e-6,
        1.0000000000000002,
        999999999.99999988,
        1e9 - 0.5,
        1e9 + 0.5,
        123456.7890123,
        0.30000000000000004,
        1e300,
        5e-324,
        std::numeric_limits<double>::max(),
    };
    // Each number is also tried negated and with its neighbouring doubles, where a shortcut would
    // round wrongly: for 1 these are 0.9999999999999999 and 1.0000000000000002. The largest double
    // lies above 2e300, so both its steps go down and none reaches infinity.
    for (double d : cases) {
        EXPECT_EQ(written(d), shortest(d)) << d;
        EXPECT_EQ(written(-d), shortest(-d)) << -d;
        EXPECT_EQ(written(std::nextafter(d, 0.0)), shortest(std::nextafter(d, 0.0))) << d;
        EXPECT_EQ(written(std::nextafter(d, 2e300)), shortest(std::nextafter(d, 2e300))) << d;
    }
    EXPECT_EQ(written(-0.0), "-0");
    EXPECT_EQ(written(std::nan("")), "null");
    EXPECT_EQ(written(-HUGE_VAL), "\"-Infinity\"") << "null would read back as not-a-number";
}

}  // namespace
