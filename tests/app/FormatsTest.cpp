// The texts of money, distance, speed and coordinates, and the two links.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "eigeneKlasse/Formats.hpp"

namespace {

// Checks the texts made from plain numbers, each given as a value and the exact string expected.
// The same rules run through them: halves round away from zero as the decimal reads, a result of
// zero has no minus, and values that are no number read as zero. Coordinates differ, since they
// must keep their full value.
TEST(Formats, MoneyAndDistanceHaveTwoDecimalsAPointAndTheirUnit) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value;
        const char* text;
    };
    // 2.675 lies just below the half in binary and still gives 2.68, while 2.674999999 stays at
    // 2.67. -0.001 rounds to zero and loses its sign, but -0.005 is a half and keeps it.
    const Case cases[] = {
        {2.8, "2.80"},
        {0, "0.00"},
        {3.2, "3.20"},
        {0.5, "0.50"},
        {1234.5678, "1234.57"},
        {0.005, "0.01"},
        {-0.001, "0.00"},
        {-2.5, "-2.50"},
        {nan, "0.00"},
        {1e20, "100000000000000000000.00"},
        {std::numeric_limits<double>::infinity(), "0.00"},
        // Halves round away from zero as the value reads, whatever its binary form.
        {2.625, "2.63"},
        {2.675, "2.68"},
        {1.005, "1.01"},
        {-2.675, "-2.68"},
        {0.125, "0.13"},
        {9.995, "10.00"},
        {-0.005, "-0.01"},
        {-0.0049, "0.00"},
        {2.6749, "2.67"},
        {2.674999999, "2.67"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Formats::twoDecimals(c.value), c.text);
    }
    EXPECT_EQ(Formats::money(2.8, "Euro"), "2.80 Euro");
    EXPECT_EQ(Formats::distance(0, "km"), "0.00 km");
    EXPECT_EQ(Formats::distance(12.345, "miles"), "12.35 miles");
}

TEST(Formats, SpeedIsAWholeNumber) {
    EXPECT_EQ(Formats::speed(87.4), "87");
    EXPECT_EQ(Formats::speed(87.5), "88");
    EXPECT_EQ(Formats::speed(0), "0");
    EXPECT_EQ(Formats::speed(-0.2), "0");
    EXPECT_EQ(Formats::speed(std::numeric_limits<double>::quiet_NaN()), "0");
}

TEST(Formats, CoordinatesReadBackAsTheSameValue) {
    // 0.1 + 0.2 needs 17 significant digits to read back as the same double, and 1e-7 would
    // commonly be printed with an exponent.
    for (double v : {40.706751, -74.010101, 52.52, 0.1 + 0.2, 1e-7, -179.99999999999997, 0.0}) {
        const std::string text = Formats::coordinate(v);
        SCOPED_TRACE(text);
        EXPECT_EQ(text.find('e'), std::string::npos);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), v);
    }
    EXPECT_EQ(Formats::coordinate(52.52), "52.52");
    EXPECT_EQ(Formats::coordinate(13), "13");
    EXPECT_EQ(Formats::coordinates4(52.52, 13.405), "52.5200, 13.4050");
    EXPECT_EQ(Formats::coordinates4(-33.86786, 151.20732), "-33.8679, 151.2073");
    // The half in the fifth decimal goes up; the tiny negative longitude becomes zero without a
    // minus.
    EXPECT_EQ(Formats::coordinates4(52.52005, -0.00001), "52.5201, 0.0000");
}

TEST(Formats, LinksUseTheConfiguredMapBases) {
    ::setenv("MAPS_BASE", "https://maps.example", 1);
    ::setenv("ROUTE_MAP_BASE", "https://routes.example", 1);
    EXPECT_EQ(Formats::mapLink(52.52, 13.405), "https://maps.example/maps?q=52.52,13.405");
    EXPECT_EQ(Formats::routeLink(52.52, 13.405, -33.8, 151.25),
              "https://routes.example/maps/dir/52.52,13.405/-33.8,151.25");
    ::unsetenv("MAPS_BASE");
    ::unsetenv("ROUTE_MAP_BASE");
}

}  // namespace
