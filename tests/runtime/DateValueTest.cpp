#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "runtime/Date.hpp"
#include "runtime/Value.hpp"
#include "support/TimeZone.hpp"

namespace {

// Runs with the device time zone set to Berlin, and puts the old one back.
struct BerlinTime : ::testing::Test {
    support::ScopedTimeZone zone{"Europe/Berlin"};
};

// One set of offsets for a whole run of dates (as a save writes them) gives each date the
// text it has alone: on the days the clocks change, on both sides of the change, and when
// the run goes back and forth between days.
TEST_F(BerlinTime, ARunOfDatesWithSharedOffsetsReadsAsEachDateAlone) {
    const std::int64_t springForward = 1459040400000;  // 2016-03-27 01:00 UTC, 02:00 becomes 03:00
    const std::int64_t fallBack = 1477789200000;       // 2016-10-30 01:00 UTC, 03:00 becomes 02:00
    const std::int64_t hour = 3'600'000;
    const std::int64_t steps[] = {-30 * hour, -2 * hour, -1, 0, hour, 20 * hour, -26 * hour};
    std::vector<std::int64_t> run;
    for (std::int64_t change : {springForward, fallBack})
        for (std::int64_t at : steps) run.push_back(change + at);
    rt::LocalOffsets offsets;
    for (std::int64_t ms : run) {
        char buf[rt::kIsoLocalMax];
        EXPECT_EQ(std::string(buf, rt::writeIsoLocal(buf, rt::Date{ms}, &offsets)), rt::toIsoLocal(rt::Date{ms})) << ms;
    }
}

TEST_F(BerlinTime, LocalTimeAndIsoTextBothWays) {
    struct Case {
        std::int64_t ms;
        const char* iso;
    };
    const Case cases[] = {
        {1457161449123, "2016-03-05T08:04:09.123+01:00"},  // winter time
        {1469000000000, "2016-07-20T09:33:20.000+02:00"},  // summer time
        {-1, "1970-01-01T00:59:59.999+01:00"},             // before the epoch
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::toIsoLocal({c.ms}), c.iso);
        rt::Date back;
        ASSERT_TRUE(rt::parseIso(c.iso, back)) << c.iso;
        EXPECT_EQ(back.ms, c.ms);
        EXPECT_EQ(rt::fromLocal(rt::toLocal({c.ms})).ms, c.ms);
    }
    rt::LocalTime t = rt::toLocal({1457161449123});
    EXPECT_EQ(t.hour, 8);
    EXPECT_EQ(t.millisecond, 123);
    EXPECT_EQ(t.utcOffsetMinutes, 60);
}

TEST_F(BerlinTime, IsoTextsThatAreReadAndThoseRefused) {
    struct Case {
        const char* text;
        bool ok;
        std::int64_t ms;
    };
    const Case cases[] = {
        {"2016-03-05T07:04:09Z", true, 1457161449000},
        {"2016-03-05T07:04:09.5Z", true, 1457161449500},
        {"2016-03-05T09:04:09+0200", true, 1457161449000},
        {"2016-03-05T08:04:09", true, 1457161449000},  // no offset: local time
        {"2016-02-30T00:00:00Z", false, 0},
        {"2016-03-05T24:00:00Z", false, 0},
        {"2016-03-05T07:04:09.Z", false, 0},
        {"2016-03-05T07:04:09+01", false, 0},
        {"2016-03-05 07:04", false, 0},
        {"", false, 0},
        // The first and last millisecond a Date holds; a year beyond them is no date.
        {"+292278994-08-17T07:12:55.807Z", true, INT64_MAX},
        {"-292275055-05-16T16:47:04.192Z", true, INT64_MIN},
        {"+292278994-08-17T07:12:55.808Z", false, 0},
        {"+999999999-01-01T00:00:00.000Z", false, 0},
        {"+100000000000000000-01-01T00:00:00Z", false, 0},
        {"-999999999999999999-01-01T00:00:00Z", false, 0},
    };
    for (const auto& c : cases) {
        rt::Date d{42};
        EXPECT_EQ(rt::parseIso(c.text, d), c.ok) << c.text;
        EXPECT_EQ(d.ms, c.ok ? c.ms : 42) << c.text;
    }
}

TEST(Values, ObjectsKeepOrderAndNaNEqualsItself) {
    rt::Value v;
    v.set("b", 1);
    v.set("a", "x");
    v.set("b", 2);  // replaces in place
    ASSERT_TRUE(v.isObject());
    EXPECT_EQ(v.asObject().front().first, "b");
    EXPECT_EQ(v.find("b")->asNumber(), 2);
    EXPECT_EQ(v.find("zzz"), nullptr);
    EXPECT_EQ(rt::Value(3).find("b"), nullptr);

    EXPECT_EQ(rt::Value(std::nan("")), rt::Value(std::nan("")));
    EXPECT_FALSE(rt::Value(1) == rt::Value("1"));
    EXPECT_EQ(rt::Value(rt::Value::Array{1, "a", rt::Date{5}}), rt::Value(rt::Value::Array{1, "a", rt::Date{5}}));
    EXPECT_FALSE(rt::Value(rt::Date{5}) == rt::Value(5));
}

}  // namespace
