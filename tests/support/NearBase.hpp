#pragma once
// Fixes at a place given in metres north and east of one base point in Berlin, on the
// meter's own sphere, so that a test can say how far a car went.
#include <cmath>
#include <numbers>

#include "runtime/Services.hpp"

namespace support {

inline constexpr double kBaseLat = 52.52, kBaseLon = 13.405;

inline rt::PositionUpdate nearBase(double north, double east, double accuracy, double speed) {
    constexpr double r = 6378137.0, deg = 180 / std::numbers::pi;
    rt::PositionUpdate u;
    u.latitude = kBaseLat + north / r * deg;
    u.longitude = kBaseLon + east / (r * std::cos(kBaseLat / deg)) * deg;
    u.horizontalAccuracy = accuracy;
    u.speed = speed;
    return u;
}

}  // namespace support
