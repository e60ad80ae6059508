#pragma once
// What the meter gets of a fix from any Qt position source. Every source goes through
// these rules; which fix counts and how far it moved the car is the meter's to decide:
//  - A fix without a valid, finite latitude in [-90, 90] and longitude in [-180, 180]
//    does not reach the meter.
//  - Accuracy: a finite reported value of 0 or more is passed on; one not reported (or
//    reported as unknown) is passed on as NaN. A negative or infinite accuracy is
//    garbage and the whole fix is dropped.
//  - Speed: a finite reported value from 0 to kMaxSpeed is passed on as reported. A
//    missing, negative, non-finite or impossibly high speed is passed on as not reported
//    (speed 0).
//  - Time: the fix's own time, or the device's time when it has none.
#include <optional>

#include "runtime/Services.hpp"

class QGeoPositionInfo;

class QtPositionFix {
public:
    static constexpr double kMaxSpeed = 150;  // metres per second (540 km/h)

    static std::optional<rt::PositionUpdate> toUpdate(const QGeoPositionInfo& info);
};
