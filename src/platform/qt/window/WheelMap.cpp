#include "platform/qt/window/WheelMap.hpp"

double wheelDistance(QPoint pixelDelta, QPoint angleDelta, double scale) {
    // A touchpad's pixels follow the fingers one to one; a wheel goes by notches.
    if (!pixelDelta.isNull() && scale > 0) return pixelDelta.y() / scale;
    return angleDelta.y() / 120.0 * kWheelNotchUnits;
}
