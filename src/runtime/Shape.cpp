/*
 * Records rectangles and lines as a list of operations and replays them in the order added, so
 * later ones land on top. Each change calls aboutToChange() before it touches the list, while the
 * bounds still describe the old picture. Bounds and hit tests are worked out from the same list on
 * demand.
 */
#include <algorithm>
#include <cmath>

#include "Canvas.hpp"
#include "Graphics.hpp"

namespace rt {

void Shape::fillRect(Rect r, Color c, double alpha) {
    aboutToChange();
    ops_.push_back({Op::Fill, r, {}, {}, 0, c, alpha});
}

void Shape::strokeRect(Rect r, double thickness, Color c, double alpha) {
    aboutToChange();
    ops_.push_back({Op::Stroke, r, {}, {}, thickness, c, alpha});
}

void Shape::line(Point from, Point to, double thickness, Color c, double alpha) {
    aboutToChange();
    ops_.push_back({Op::Line, {}, from, to, thickness, c, alpha});
}

void Shape::clear() {
    if (ops_.empty()) return;
    aboutToChange();
    ops_.clear();
}

Rect Shape::localBounds() const {
    Rect b;
    for (const auto& op : ops_) {
        Rect r;
        double half = op.thickness / 2;
        switch (op.kind) {
        case Op::Fill:
            r = op.r;
            break;
        case Op::Stroke:
            // The stroke counts as centred on the outline: with thickness 4, a 10 by 10 rectangle
            // at 0,0 gives 14 by 14 at -2,-2.
            r = {op.r.x - half, op.r.y - half, op.r.w + op.thickness, op.r.h + op.thickness};
            break;
        case Op::Line: {
            double l = std::min(op.a.x, op.b.x), t = std::min(op.a.y, op.b.y);
            r = {l - half, t - half, std::abs(op.a.x - op.b.x) + op.thickness,
                 std::abs(op.a.y - op.b.y) + op.thickness};
            break;
        }
        }
        b = b.united(r);
    }
    return b;
}

void Shape::draw(Canvas& canvas) const {
    for (const auto& op : ops_) {
        switch (op.kind) {
        case Op::Fill:
            canvas.fillRect(op.r, op.color, op.alpha);
            break;
        case Op::Stroke:
            canvas.strokeRect(op.r, op.thickness, op.color, op.alpha);
            break;
        case Op::Line:
            canvas.line(op.a, op.b, op.thickness, op.color, op.alpha);
            break;
        }
    }
}

// Only fills catch the pointer, even at alpha 0; strokes and lines let it through.
bool Shape::hitsLocal(Point p) const {
    return std::any_of(ops_.begin(), ops_.end(), [&](const Op& op) { return op.kind == Op::Fill && op.r.contains(p); });
}

}  // namespace rt
