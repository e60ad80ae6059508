#pragma once
// What the meter gets of a fix from any Qt position source. The engine relies on these
// rules; every source goes through them:
//  - A fix without a valid, finite latitude in [-90, 90] and longitude in [-180, 180]
//    does not reach the engine.
//  - Accuracy: a finite reported value of 0 or more is passed on. An accuracy that is
//    not reported (or reported as unknown, NaN) becomes kUnknownAccuracy, the worst the
//    meter still accepts, so a receiver that never reports it keeps the meter running.
//    A negative or infinite accuracy is garbage and the whole fix is dropped.
//  - Speed: a finite reported value from 0 to kMaxSpeed is passed on; a missing,
//    negative, non-finite or impossibly high speed becomes 0. A receiver without speed then shows 0 and counts
//    distance normally; a missing speed during fast driving is taken as a glitch by the
//    engine's spike guard.
//  - Time: the fix's own time, or the device's time when it has none.
#include <optional>

#include "runtime/Services.hpp"

class QGeoPositionInfo;

class QtPositionFix {
public:
    static constexpr double kUnknownAccuracy = 45;  // metres
    static constexpr double kMaxSpeed = 150;        // metres per second (540 km/h)

    static std::optional<rt::PositionUpdate> toUpdate(const QGeoPositionInfo& info);
};
