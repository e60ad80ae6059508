/*
 * Composes, inverts and applies affine transforms, and mixes colours channel by channel.
 */
#include "Geometry.hpp"

#include <cmath>

namespace rt {

Matrix Matrix::operator*(const Matrix& o) const {
    Matrix m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    // The offset of o goes through this matrix's linear part before tx is added, because o acts on
    // the point first.
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    return m;
}

Matrix Matrix::inverted() const {
    double det = a * d - b * c;
    // A collapsed transform (scale 0) maps everything onto one point; there is no way
    // back, so points map far away and hit nothing.
    if (det == 0 || !std::isfinite(det)) return {0, 0, 0, 0, 1e300, 1e300};
    Matrix m;
    m.a = d / det;
    m.b = -b / det;
    m.c = -c / det;
    m.d = a / det;
    // The inverse has to send (tx, ty) back to the origin, so it needs the new linear part set
    // above.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

Rect Matrix::mapRect(const Rect& r) const {
    Point p[4] = {map({r.x, r.y}), map({r.right(), r.y}), map({r.x, r.bottom()}), map({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const Point& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

Color blend(Color from, Color to, double amount) {
    amount = std::clamp(amount, 0.0, 1.0);
    auto ch = [&](int shift) {
        // Channels are mixed separately so that none carries into the next: 0x00 to 0xFF at 0.5
        // gives 127.5, rounded to 128. Bits above the low 24 are dropped.
        double f = (from >> shift) & 0xFF, t = (to >> shift) & 0xFF;
        return static_cast<Color>(std::lround(f + (t - f) * amount)) << shift;
    };
    return ch(16) | ch(8) | ch(0);
}

}  // namespace rt
