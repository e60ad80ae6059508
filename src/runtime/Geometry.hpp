#pragma once
// Basic geometry and colour types of the 480 x 800 canvas.
#include <algorithm>
#include <cstdint>

namespace rt {

using Color = std::uint32_t;  // 0xRRGGBB

struct Point {
    double x = 0;
    double y = 0;
};

struct Rect {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    // Smallest rectangle holding both; an empty rectangle is neutral.
    Rect united(const Rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    // The part both cover; empty when they do not meet.
    Rect intersected(const Rect& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        return r > l && b > t ? Rect{l, t, r - l, b - t} : Rect{};
    }
    bool intersects(const Rect& o) const { return !intersected(o).empty(); }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Point map(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Matrix operator*(const Matrix& o) const;  // this applied after o
    Matrix inverted() const;
    Rect mapRect(const Rect& r) const;  // bounding box of the mapped corners
};

// A colour tint: the drawn colour moves `amount` (0..1) of the way towards `color`.
struct Tint {
    Color color = 0x000000;
    double amount = 0;
};

Color blend(Color from, Color to, double amount);

}  // namespace rt
