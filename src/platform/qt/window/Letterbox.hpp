#pragma once
// Where the stage sits in a window: scaled to fit, centred, bars on the other sides.
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include "runtime/Geometry.hpp"

class Letterbox {
public:
    Letterbox(QSizeF window, QSizeF stage);

    double scale() const { return scale_; }
    QRectF stageArea() const { return area_; }  // in window coordinates
    QTransform toWindow() const;                // stage coordinates to window coordinates
    // A window point in stage coordinates (outside 0..size when it lies on a bar).
    rt::Point toStage(QPointF window) const;

private:
    double scale_ = 1;
    QRectF area_;
};
