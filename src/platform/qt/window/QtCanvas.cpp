/*
 * Draws through a QPainter while keeping transform, opacity and tint on a stack of its own.
 * Changes to these three add up until the matching restore(), so each save() needs one. Shapes and
 * texts get the current tint through color(), pictures through QtImage::drawn(), while transform
 * and opacity act inside the painter.
 */
#include "platform/qt/window/QtCanvas.hpp"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/qt/window/QtTextEngine.hpp"

namespace {
// An SVG drawn larger than this (a picture scaled far up) is rendered at this size and
// stretched by the painter.
constexpr int kMaxPicturePixels = 4096;
}  // namespace

QtCanvas::QtCanvas(QPainter& painter, const QtTextEngine* text, bool best, QRect part)
    : p_(painter), text_(text), part_(part) {
    p_.setRenderHint(QPainter::Antialiasing, best);
    p_.setRenderHint(QPainter::SmoothPixmapTransform, best);
    p_.setRenderHint(QPainter::TextAntialiasing, true);
}

void QtCanvas::save() { saved_.push_back({p_.transform(), p_.opacity(), tint_}); }

void QtCanvas::restore() {
    if (saved_.empty()) return;
    const Saved& s = saved_.back();
    // The painter's state was saved at the first clip, perhaps after the transform or opacity had
    // changed since save(). Its restore() therefore comes first, and the values of the entry are
    // set over it.
    if (s.painterSaved) p_.restore();
    p_.setTransform(s.transform);
    p_.setOpacity(s.opacity);
    tint_ = s.tint;
    saved_.pop_back();
}

// `true` combines the matrix with the current one, so it acts in the local coordinates of what is
// being drawn.
void QtCanvas::transform(const rt::Matrix& m) { p_.setTransform(QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty), true); }

void QtCanvas::multiplyOpacity(double a) { p_.setOpacity(p_.opacity() * std::clamp(a, 0.0, 1.0)); }

// The new tint runs first on a colour, then those already in force.
void QtCanvas::applyTint(const rt::Tint& t) { tint_ = tint_.then(t); }

void QtCanvas::clipRect(const rt::Rect& r) {
    // exchange() marks the entry and tells whether it was marked before, so several clips after
    // one save() push the painter's state only once.
    if (!saved_.empty() && !std::exchange(saved_.back().painterSaved, true)) p_.save();
    p_.setClipRect(QRectF(r.x, r.y, r.w, r.h), p_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

bool QtCanvas::shows(const rt::Rect& r) const {
    if (part_.isEmpty()) return true;
    // A pixel more each way for antialiased edges.
    return !r.empty() && p_.transform().mapRect(QRectF(r.x, r.y, r.w, r.h)).adjusted(-1, -1, 1, 1).intersects(part_);
}

QColor QtCanvas::color(rt::Color c, double alpha) const {
    QColor q(QRgb(tint_.apply(c) & 0xFFFFFF));
    q.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return q;
}

void QtCanvas::fillRect(const rt::Rect& r, rt::Color c, double alpha) {
    if (r.empty() || alpha <= 0) return;
    p_.fillRect(QRectF(r.x, r.y, r.w, r.h), color(c, alpha));
}

void QtCanvas::line(rt::Point a, rt::Point b, double thickness, rt::Color c, double alpha) {
    if (alpha <= 0) return;
    // Thickness 0 gives Qt's cosmetic pen, one pixel wide at any scale.
    QPen pen(color(c, alpha), std::max(thickness, 0.0), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    p_.setPen(pen);
    p_.drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
}

void QtCanvas::strokeRect(const rt::Rect& r, double thickness, rt::Color c, double alpha) {
    if (alpha <= 0) return;
    QPen pen(color(c, alpha), std::max(thickness, 0.0), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p_.setPen(pen);
    p_.setBrush(Qt::NoBrush);
    p_.drawRect(QRectF(r.x, r.y, r.w, r.h));
}

void QtCanvas::image(const rt::Image& img, const rt::Rect& dest) {
    const auto* q = dynamic_cast<const QtImage*>(&img);
    if (!q || dest.empty()) return;
    const QRectF to(dest.x, dest.y, dest.w, dest.h);
    // The size in device pixels, so that an SVG is rendered once at the size shown.
    const QRectF onDevice = p_.transform().mapRect(to);
    const qreal ratio = p_.device() ? p_.device()->devicePixelRatioF() : 1.0;
    // The 1e-6 keeps rounding noise from adding a pixel: 100.0000001 gives 100, while 100.2 still
    // gives 101. A stable size lets the picture's cached rendering be found again.
    const QSize device(std::min(kMaxPicturePixels, int(std::ceil(onDevice.width() * ratio - 1e-6))),
                       std::min(kMaxPicturePixels, int(std::ceil(onDevice.height() * ratio - 1e-6))));
    const QImage& px = q->drawn(tint_, device);
    if (px.isNull()) return;
    p_.drawImage(to, px);
}

void QtCanvas::text(const rt::TextLayout& layout, const rt::TextFormat& fmt) {
    if (!text_ || layout.lines.empty()) return;
    // Full alpha here; the painter's opacity still applies.
    text_->draw(p_, layout, fmt, color(fmt.color, 1));
}
