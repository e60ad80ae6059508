/*
 * Converts a Qt fix into the engine's update: a bad position or accuracy rejects it whole, a bad
 * speed or missing time is replaced.
 */
#include "platform/qt/position/QtPositionFix.hpp"

#include <QGeoPositionInfo>

#include <cmath>

std::optional<rt::PositionUpdate> QtPositionFix::toUpdate(const QGeoPositionInfo& info) {
    const QGeoCoordinate c = info.coordinate();
    const double lat = c.latitude(), lon = c.longitude();
    // NaN needs its own test, because it would pass both range comparisons.
    if (!std::isfinite(lat) || !std::isfinite(lon) || std::fabs(lat) > 90 || std::fabs(lon) > 180) return std::nullopt;

    rt::PositionUpdate u;
    u.latitude = lat;
    u.longitude = lon;

    const double acc = info.hasAttribute(QGeoPositionInfo::HorizontalAccuracy)
                           ? info.attribute(QGeoPositionInfo::HorizontalAccuracy)
                           : std::nan("");
    // NaN passes here on purpose, so an unknown accuracy does not cost the fix.
    if (std::isinf(acc) || acc < 0) return std::nullopt;
    u.horizontalAccuracy = acc;  // NaN: not reported

    const double speed =
        info.hasAttribute(QGeoPositionInfo::GroundSpeed) ? info.attribute(QGeoPositionInfo::GroundSpeed) : std::nan("");
    // Faster than any road vehicle is a receiver's garbage, treated like no speed.
    u.speedReported = std::isfinite(speed) && speed >= 0 && speed <= kMaxSpeed;
    // 150 is kept, 151 becomes 0; speedReported tells that 0 from a real standstill.
    u.speed = u.speedReported ? speed : 0;

    const QDateTime t = info.timestamp();
    u.timestamp = t.isValid() ? rt::Date{t.toMSecsSinceEpoch()} : rt::dateSource().now();
    return u;
}
