#pragma once
// The display tree: objects with a transform, opacity, visibility, a name and a tint;
// containers with ordered children. Objects are held by std::shared_ptr.
#include <memory>
#include <string>
#include <vector>

#include "Event.hpp"
#include "Geometry.hpp"

namespace rt {

class Container;
class Stage;
class Canvas;

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    // Transform, relative to the parent. Rotation in degrees, clockwise.
    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    double scaleX() const { return sx_; }
    double scaleY() const { return sy_; }
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v) {
        setScaleX(v);
        setScaleY(v);
    }
    double rotation() const { return rot_; }
    void setRotation(double deg);

    double alpha() const { return alpha_; }
    void setAlpha(double v);
    bool visible() const { return visible_; }
    bool shown() const { return stage_ && shownFrom(this); }  // on the stage, it and its parents visible
    void setVisible(bool v);
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    const Tint& tint() const { return tint_; }
    void setTint(Tint t);

    // Whether the object itself can be the target of pointer events. A label that is
    // not mouse-enabled lets presses fall through to what lies beneath it.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }

    Container* parent() const { return parent_; }
    Stage* stage() const { return stage_; }
    bool onStage() const { return stage_ != nullptr; }
    void removeFromParent();

    // Content bounds in the object's own coordinates (children included for containers).
    virtual Rect localBounds() const { return {}; }
    // What the object's own drawing covers in its own coordinates, children left out. Text
    // and strokes may reach past localBounds().
    virtual Rect inkBounds() const { return localBounds(); }
    // What drawing the object and its shown children covers on the stage, cut by the clips
    // above it; empty when nothing of it is drawn.
    Rect drawnArea() const;
    // Bounds in the coordinates of `space` (nullptr: the stage / top of the tree).
    Rect boundsIn(const DisplayObject* space) const;
    Rect boundsInParent() const;
    // Size in parent coordinates, as owners lay things out. Setting changes the scale.
    double width() const { return boundsInParent().w; }
    double height() const { return boundsInParent().h; }
    void setWidth(double w);
    void setHeight(double h);

    Matrix localMatrix() const;
    Matrix globalMatrix() const;  // up to the top of the tree
    Point localToGlobal(Point p) const { return globalMatrix().map(p); }
    Point globalToLocal(Point p) const { return globalMatrix().inverted().map(p); }

    // Dragging: while dragged, the object follows the pointer's movement (keeping its
    // offset to the pointer), its position kept inside `bounds` (in parent coordinates).
    // A zero extent holds that axis: {0,-h,0,h} moves only vertically, between -h and 0.
    // The all-zero rectangle means no bounds.
    void startDrag(Rect bounds);
    void stopDrag();

    // Drawing: the renderer calls this with the canvas already transformed into the
    // object's space. Containers draw their children in order.
    virtual void draw(Canvas& canvas) const { (void)canvas; }
    // True when a point in local coordinates hits this object's own content.
    virtual bool hitsLocal(Point p) const {
        (void)p;
        return false;
    }

    // Tree walking for renderer, hit tests and test helpers.
    virtual const std::vector<std::shared_ptr<DisplayObject>>* childList() const { return nullptr; }

    // Short type name for tree dumps ("Container", "Label", ...).
    virtual const char* kind() const { return "DisplayObject"; }

protected:
    // Called just before a change of what the object draws: the stage repaints where it was
    // drawn and, at the next repaint, where it is drawn then.
    void aboutToChange();
    static bool shownFrom(const DisplayObject* o);  // o and all its parents are visible
    EventDispatcher* bubbleParent() const override;
    virtual void attachedToStage() {}
    virtual void detachedFromStage() {}

private:
    friend class Container;
    friend class Stage;
    // Brings this subtree's stage pointers and addedToStage/removedFromStage notices in
    // line with where the subtree now hangs.
    void syncStage();
    Stage* findStage() const;
    bool announced_ = false;  // addedToStage was the last notice this object got
    bool changed_ = false;    // the stage holds it for its next repaint

    double x_ = 0, y_ = 0, sx_ = 1, sy_ = 1, rot_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    std::string name_;
    Tint tint_;
    Container* parent_ = nullptr;
    Stage* stage_ = nullptr;
};

class Container : public DisplayObject {
public:
    Container();
    ~Container() override;

    // Adding an object that has a parent moves it here. Index past the end appends.
    void addChild(std::shared_ptr<DisplayObject> child);
    void addChildAt(std::shared_ptr<DisplayObject> child, std::size_t index);
    // Returns the removed child (nullptr when it was not a child).
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChildAt(std::size_t index);
    void removeChildren();
    std::shared_ptr<DisplayObject> childAt(std::size_t index) const;
    int indexOf(const DisplayObject* child) const;  // -1 when absent
    bool contains(const DisplayObject* obj) const;  // itself or any descendant
    std::size_t numChildren() const { return children_.size(); }
    std::shared_ptr<DisplayObject> childByName(const std::string& name) const;  // direct child

    // Draws and hit-tests only what lies inside `r` (local coordinates); w or h 0 = off.
    void setClip(Rect r);
    const Rect& clip() const { return clip_; }
    bool clipped() const { return !clip_.empty(); }

    // Whether presses may reach the children (false: the container takes them itself).
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    Rect localBounds() const override;
    Rect inkBounds() const override { return {}; }  // it draws nothing but its children
    void draw(Canvas& canvas) const override;
    const std::vector<std::shared_ptr<DisplayObject>>* childList() const override { return &children_; }
    const char* kind() const override { return "Container"; }

private:
    std::vector<std::shared_ptr<DisplayObject>> children_;
    Rect clip_;
    bool mouseChildren_ = true;
};

// Convenience for callbacks: a weak pointer to `obj` cast to its own type.
template <class T>
std::weak_ptr<T> weakOf(T* obj) {
    return std::weak_ptr<T>(std::static_pointer_cast<T>(obj->shared_from_this()));
}

}  // namespace rt
