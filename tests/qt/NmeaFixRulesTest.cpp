// What a fix from a Qt position source becomes before it reaches the meter.
#include <gtest/gtest.h>

#include <QGeoPositionInfo>

#include <cmath>
#include <optional>

#include "platform/qt/position/QtPositionFix.hpp"

namespace {

// NaN cannot play this part: it is itself an input under test, and a != comparison with NaN is
// true even for NaN.
constexpr double kUnset = -12345;  // the attribute is not reported

// The fixed UTC time lets the test check that the timestamp passes through to the millisecond.
QGeoPositionInfo fixWith(double lat, double lon, double accuracy, double speed) {
    QGeoPositionInfo info(QGeoCoordinate(lat, lon), QDateTime::fromMSecsSinceEpoch(1778751000000, Qt::UTC));
    if (accuracy != kUnset) info.setAttribute(QGeoPositionInfo::HorizontalAccuracy, accuracy);
    if (speed != kUnset) info.setAttribute(QGeoPositionInfo::GroundSpeed, speed);
    return info;
}

TEST(NmeaFixRules, CoordinatesAccuracyAndSpeed) {
    struct Case {
        const char* what;
        double lat, lon, accuracy, speed;
        bool delivered;
        double accuracyOut, speedOut;  // NaN: not reported
        bool speedReported;
    };
    const double nan = std::nan(""), inf = HUGE_VAL;
    // Two kinds of bad input are kept apart. A bad coordinate, or a negative or infinite accuracy,
    // drops the whole fix; a bad speed costs only the speed, which becomes 0 with speedReported
    // false. That flag is the sole difference between "standing" and "no speed". The last row
    // shows that -90 and 180 themselves are still in range. Where delivered is false, the columns
    // after it are not read.
    const Case cases[] = {
        {"complete", 52.5, 13.4, 4.5, 7, true, 4.5, 7, true},
        {"no accuracy", 52.5, 13.4, kUnset, 7, true, nan, 7, true},
        {"unknown accuracy", 52.5, 13.4, nan, 7, true, nan, 7, true},
        {"negative accuracy", 52.5, 13.4, -1, 7, false, 0, 0, false},
        {"infinite accuracy", 52.5, 13.4, inf, 7, false, 0, 0, false},
        {"no speed", 52.5, 13.4, 4.5, kUnset, true, 4.5, 0, false},
        {"unknown speed", 52.5, 13.4, 4.5, nan, true, 4.5, 0, false},
        {"standing", 52.5, 13.4, 4.5, 0, true, 4.5, 0, true},
        {"negative speed", 52.5, 13.4, 4.5, -1, true, 4.5, 0, false},
        {"infinite speed", 52.5, 13.4, 4.5, inf, true, 4.5, 0, false},
        {"absurd speed", 52.5, 13.4, 4.5, 1e9, true, 4.5, 0, false},
        {"fast but possible speed", 52.5, 13.4, 4.5, 90, true, 4.5, 90, true},
        {"latitude out of range", 90.5, 13.4, 4.5, 7, false, 0, 0, false},
        {"longitude out of range", 52.5, -180.5, 4.5, 7, false, 0, 0, false},
        {"no coordinate", nan, nan, 4.5, 7, false, 0, 0, false},
        {"poles and date line", -90, 180, 0, 0, true, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<rt::PositionUpdate> u = QtPositionFix::toUpdate(fixWith(c.lat, c.lon, c.accuracy, c.speed));
        // Compared before any field is read, since an undelivered fix has no value to look into.
        ASSERT_EQ(u.has_value(), c.delivered);
        if (!u) continue;
        EXPECT_EQ(u->latitude, c.lat);
        EXPECT_EQ(u->longitude, c.lon);
        // NaN is not equal to itself, so EXPECT_EQ would fail even on the right result.
        if (std::isnan(c.accuracyOut))
            EXPECT_TRUE(std::isnan(u->horizontalAccuracy));
        else
            EXPECT_EQ(u->horizontalAccuracy, c.accuracyOut);
        EXPECT_EQ(u->speed, c.speedOut);
        EXPECT_EQ(u->speedReported, c.speedReported);
        EXPECT_EQ(u->timestamp.ms, 1778751000000);
    }
}

}  // namespace
