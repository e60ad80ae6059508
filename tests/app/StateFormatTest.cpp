// Date and duration texts.
#include <gtest/gtest.h>

#include <cmath>

#include "eigeneKlasse/AppVars.hpp"

namespace {

// Checks the texts AppVars makes of durations and dates, each from a table of inputs. Hours are
// not wrapped at a day and may pass two digits: 360000 s gives "100:00:00". Fractions are cut, so
// 59.7 stays at 59, and NaN reads as zero.
TEST(Format, DurationText) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},
        {59, "00:00:59"},
        {60, "00:01:00"},
        {3599, "00:59:59"},
        {3600, "01:00:00"},
        {3725, "01:02:05"},
        {86399, "23:59:59"},
        {360000, "100:00:00"},
        {59.7, "00:00:59"},
        {std::nan(""), "00:00:00"},
        {3600.0 * 1e6, "1000000:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(AppVars::convert_to_Zeit_String(c.seconds), c.text) << c.seconds;
}

// The dates are built from local fields, so the expected texts hold in whatever time zone the
// tests run.
TEST(Format, DayDateAndTimeOfDayInLocalTime) {
    const struct {
        rt::LocalTime at;
        const char* day;
        const char* time;
    } cases[] = {
        {{2016, 1, 1, 0, 0, 0, 0, 0}, "01.01.2016", "00:00:00"},
        {{2016, 12, 31, 23, 59, 59, 999, 0}, "31.12.2016", "23:59:59"},
        {{2016, 3, 5, 7, 4, 9, 0, 0}, "05.03.2016", "07:04:09"},
    };
    for (const auto& c : cases) {
        rt::Date d = rt::fromLocal(c.at);
        EXPECT_EQ(AppVars::convert_date_to_Date_fullYear(d), c.day);
        EXPECT_EQ(AppVars::convert_date_to_Hour_inclSecond(d), c.time);
    }
}

}  // namespace
