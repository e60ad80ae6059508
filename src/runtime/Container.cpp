#include <algorithm>

#include "Canvas.hpp"
#include "DisplayObject.hpp"

namespace rt {

Container::Container() = default;

Container::~Container() {
    for (auto& c : children_) c->parent_ = nullptr;
}

void Container::addChild(std::shared_ptr<DisplayObject> child) { addChildAt(std::move(child), children_.size()); }

void Container::addChildAt(std::shared_ptr<DisplayObject> child, std::size_t index) {
    if (!child) return;
    // An object cannot hold itself, directly or through its children.
    for (const DisplayObject* p = this; p; p = p->parent_)
        if (p == child.get()) return;
    if (child->parent_ == this) {
        // A move inside the same container: only the order changes. What changes on
        // screen, here and below, lies where the child is drawn.
        child->aboutToChange();
        auto it = std::find(children_.begin(), children_.end(), child);
        children_.erase(it);
        children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())), child);
        return;
    }
    if (child->parent_) child->parent_->removeChild(child.get());
    // A listener of the removal may have put it somewhere already; this call still wins.
    if (child->parent_) child->parent_->removeChild(child.get());
    child->parent_ = this;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())), child);
    if (stage_ || child->stage_) child->syncStage();
    child->aboutToChange();  // it is drawn now
}

std::shared_ptr<DisplayObject> Container::removeChild(const DisplayObject* child) {
    int i = indexOf(child);
    if (i < 0) return nullptr;
    return removeChildAt(static_cast<std::size_t>(i));
}

std::shared_ptr<DisplayObject> Container::removeChildAt(std::size_t index) {
    if (index >= children_.size()) return nullptr;
    auto child = children_[index];
    child->aboutToChange();  // where it was drawn
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->parent_ = nullptr;
    if (child->stage_) child->syncStage();
    return child;
}

void Container::removeChildren() {
    while (!children_.empty()) removeChildAt(children_.size() - 1);
}

std::shared_ptr<DisplayObject> Container::childAt(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

int Container::indexOf(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

bool Container::contains(const DisplayObject* obj) const {
    for (const DisplayObject* p = obj; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

std::shared_ptr<DisplayObject> Container::childByName(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

void Container::setClip(Rect r) {
    if (r.x == clip_.x && r.y == clip_.y && r.w == clip_.w && r.h == clip_.h) return;
    aboutToChange();
    clip_ = r;
}

Rect Container::localBounds() const {
    // What is shown counts: hidden children are left out, and a clip cuts the rest.
    Rect b;
    for (const auto& c : children_)
        if (c->visible()) b = b.united(c->boundsInParent());
    return clipped() ? b.intersected(clip_) : b;
}

void Container::draw(Canvas& canvas) const {
    if (clipped()) {
        canvas.save();
        canvas.clipRect(clip_);
    }
    for (const auto& c : children_) {
        if (!c->visible() || c->alpha() <= 0) continue;
        // What draws beside the part being repainted is left out; a container's children
        // are asked one by one.
        if (!c->childList() && !canvas.shows(c->localMatrix().mapRect(c->inkBounds()))) continue;
        canvas.save();
        canvas.transform(c->localMatrix());
        if (c->alpha() < 1) canvas.multiplyOpacity(c->alpha());
        if (c->tint().amount > 0) canvas.applyTint(c->tint());
        c->draw(canvas);
        canvas.restore();
    }
    if (clipped()) canvas.restore();
}

}  // namespace rt
