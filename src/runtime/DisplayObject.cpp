#include "DisplayObject.hpp"

#include <cmath>
#include <numbers>

#include "Stage.hpp"

namespace rt {

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

// Only what can be seen needs a redraw: changes inside a hidden branch (a hidden
// blinking indicator, say) leave idle frames idle.
bool DisplayObject::shownFrom(const DisplayObject* o) {
    for (; o; o = o->parent_)
        if (!o->visible_) return false;
    return true;
}

void DisplayObject::aboutToChange() {
    if (stage_ && shownFrom(this)) stage_->changing(*this);
}

// A value that is not a number (a 0/0 of some layout) is ignored: the object keeps its
// place instead of vanishing from drawing and hit-testing.
#define RT_SET(field, v)                             \
    do {                                             \
        if ((field) == (v) || std::isnan(v)) return; \
        aboutToChange();                             \
        (field) = (v);                               \
    } while (0)

void DisplayObject::setX(double v) { RT_SET(x_, v); }
void DisplayObject::setY(double v) { RT_SET(y_, v); }
void DisplayObject::setPosition(double x, double y) {
    setX(x);
    setY(y);
}
void DisplayObject::setScaleX(double v) { RT_SET(sx_, v); }
void DisplayObject::setScaleY(double v) { RT_SET(sy_, v); }
void DisplayObject::setRotation(double deg) { RT_SET(rot_, deg); }
void DisplayObject::setAlpha(double v) { RT_SET(alpha_, std::isnan(v) ? v : std::clamp(v, 0.0, 1.0)); }
void DisplayObject::setVisible(bool v) {
    if (visible_ == v) return;
    // Shown or hidden, it is drawn on one side of the change.
    if (stage_ && shownFrom(parent_)) stage_->changing(*this);
    visible_ = v;
}

void DisplayObject::setTint(Tint t) {
    if (std::isnan(t.amount)) return;
    t.amount = std::clamp(t.amount, 0.0, 1.0);
    if (t.color == tint_.color && t.amount == tint_.amount) return;
    aboutToChange();
    tint_ = t;
}

#undef RT_SET

void DisplayObject::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

Matrix DisplayObject::localMatrix() const {
    Matrix m;
    if (rot_ == 0) {
        m.a = sx_;
        m.d = sy_;
    } else {
        double r = rot_ * std::numbers::pi / 180.0, c = std::cos(r), s = std::sin(r);
        m.a = c * sx_;
        m.b = s * sx_;
        m.c = -s * sy_;
        m.d = c * sy_;
    }
    m.tx = x_;
    m.ty = y_;
    return m;
}

Matrix DisplayObject::globalMatrix() const {
    Matrix m = localMatrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

Rect DisplayObject::boundsIn(const DisplayObject* space) const {
    Matrix m = globalMatrix();
    if (space) m = space->globalMatrix().inverted() * m;
    Rect b = localBounds();
    if (b.empty()) {
        Point o = m.map({b.x, b.y});
        return {o.x, o.y, 0, 0};
    }
    return m.mapRect(b);
}

namespace {
// What `o` and its shown children cover when drawn under `outer` (its parent's space to the stage).
Rect drawnUnder(const DisplayObject& o, const Matrix& outer) {
    if (!o.visible() || o.alpha() <= 0) return {};
    const Matrix m = outer * o.localMatrix();
    const Rect ink = o.inkBounds();
    Rect r = ink.empty() ? Rect{} : m.mapRect(ink);
    if (auto kids = o.childList())
        for (const auto& k : *kids) r = r.united(drawnUnder(*k, m));
    if (auto c = dynamic_cast<const Container*>(&o); c && c->clipped()) r = r.intersected(m.mapRect(c->clip()));
    return r;
}
}  // namespace

Rect DisplayObject::drawnArea() const {
    Rect r = drawnUnder(*this, parent_ ? parent_->globalMatrix() : Matrix{});
    for (const Container* p = parent_; p && !r.empty(); p = p->parent_)
        if (p->clipped()) r = r.intersected(p->globalMatrix().mapRect(p->clip()));
    return r;
}

Rect DisplayObject::boundsInParent() const {
    Rect b = localBounds();
    if (b.empty()) return {x_, y_, 0, 0};
    return localMatrix().mapRect(b);
}

void DisplayObject::setWidth(double w) {
    double own = localBounds().w;
    if (own > 0 && std::isfinite(w)) setScaleX(w / own);
}

void DisplayObject::setHeight(double h) {
    double own = localBounds().h;
    if (own > 0 && std::isfinite(h)) setScaleY(h / own);
}

void DisplayObject::startDrag(Rect bounds) {
    if (!stage_) return;
    Stage& s = *stage_;
    s.dragged_ = weak_from_this();
    s.dragBounds_ = bounds;
    Point p = parent_ ? parent_->globalToLocal(s.pointer()) : s.pointer();
    s.dragOffset_ = {x_ - p.x, y_ - p.y};
}

void DisplayObject::stopDrag() {
    if (!stage_) return;
    auto d = stage_->dragged_.lock();
    if (d.get() == this) stage_->dragged_.reset();
}

EventDispatcher* DisplayObject::bubbleParent() const { return parent_; }

Stage* DisplayObject::findStage() const {
    const DisplayObject* top = this;
    while (top->parent_) top = top->parent_;
    return top->stage_ == top ? static_cast<Stage*>(const_cast<DisplayObject*>(top)) : nullptr;
}

namespace {
void collect(const std::shared_ptr<DisplayObject>& o, std::vector<std::shared_ptr<DisplayObject>>& out) {
    out.push_back(o);
    if (auto kids = o->childList())
        for (const auto& k : *kids) collect(k, out);
}
}  // namespace

void DisplayObject::syncStage() {
    auto self = weak_from_this().lock();
    if (!self) return;
    // Listeners may change the tree while they run: the subtree is taken as it stands,
    // every object is checked again just before its notice, and none gets the same
    // notice twice in a row.
    std::vector<std::shared_ptr<DisplayObject>> all;
    collect(self, all);
    for (auto& o : all)
        if (Stage* s = o->findStage()) o->stage_ = s;  // joiners all see the stage at once
    for (auto& o : all) {
        Stage* s = o->findStage();
        if (s && !o->announced_) {
            o->stage_ = s;
            o->announced_ = true;
            o->attachedToStage();
            o->dispatchEvent(ev::AddedToStage);
        } else if (!s && o->announced_) {
            if (o->stage_) o->stage_->leaving(*o);
            o->announced_ = false;
            o->dispatchEvent(ev::RemovedFromStage);
            o->stage_ = o->findStage();
            if (!o->stage_) o->detachedFromStage();
        } else if (!s) {
            if (o->stage_) o->stage_->leaving(*o);
            o->stage_ = nullptr;
        }
    }
}

}  // namespace rt
