/*
 * Scales by the smaller of the two side ratios and centres the result: a 400x400 stage in an
 * 800x600 window gets scale 1.5 and bars of 100 at left and right.
 */
#include "platform/qt/window/Letterbox.hpp"

#include <algorithm>

Letterbox::Letterbox(QSizeF window, QSizeF stage) {
    // Keeps scale_ at 1, so that toStage() does not divide by zero.
    if (stage.isEmpty() || window.isEmpty()) {
        area_ = QRectF(QPointF(0, 0), stage);
        return;
    }
    scale_ = std::min(window.width() / stage.width(), window.height() / stage.height());
    QSizeF shown = stage * scale_;
    area_ = QRectF(QPointF((window.width() - shown.width()) / 2, (window.height() - shown.height()) / 2), shown);
}

QTransform Letterbox::toWindow() const { return QTransform(scale_, 0, 0, scale_, area_.x(), area_.y()); }

rt::Point Letterbox::toStage(QPointF window) const {
    return {(window.x() - area_.x()) / scale_, (window.y() - area_.y()) / scale_};
}
