#pragma once
// Qt wheel and touchpad scrolling to the distance the content under the pointer moves.
#include <QPoint>

// Canvas units one notch of a mouse wheel scrolls: half a route row.
inline constexpr double kWheelNotchUnits = 90;

// `pixelDelta`: what a touchpad reports in window pixels (null when it reports none);
// `angleDelta`: eighths of a degree, 120 to a notch; `scale`: window pixels per canvas
// unit. Positive: the content moves down, as when the wheel turns away from the user.
double wheelDistance(QPoint pixelDelta, QPoint angleDelta, double scale);
