/*
 * Flattens the display tree into a list and answers the searches by filtering it, so each search
 * walks the subtree afresh and sees its present state. Presses take the centre of an object's
 * bounds, ask the stage what is hit there, and send pointer events only if that belongs to the
 * object.
 */
#include "TreeHelpers.hpp"

#include "runtime/TreeDump.hpp"

namespace support {

namespace {
// Parent first, then its children in order, so later entries are drawn over earlier ones.
void walk(const ObjectPtr& o, std::vector<ObjectPtr>& out) {
    out.push_back(o);
    if (auto kids = o->childList())
        for (const auto& k : *kids) walk(k, out);
}
}  // namespace

std::vector<ObjectPtr> allObjects(const rt::DisplayObject& root) {
    std::vector<ObjectPtr> out;
    auto self = std::const_pointer_cast<rt::DisplayObject>(root.weak_from_this().lock());
    if (self) {
        walk(self, out);
    } else if (auto kids = root.childList()) {
        // A root not held by a shared pointer (a stage on the stack): its children.
        for (const auto& k : *kids) walk(k, out);
    }
    return out;
}

bool isShown(const rt::DisplayObject& o) {
    for (const rt::DisplayObject* p = &o; p; p = p->parent())
        if (!p->visible() || p->alpha() <= 0) return false;
    return true;
}

// The first match in drawing order, or nullptr; with duplicate names that is the one drawn
// earliest.
ObjectPtr findByName(const rt::DisplayObject& root, const std::string& name) {
    for (auto& o : allObjects(root))
        if (o->name() == name) return o;
    return nullptr;
}

std::vector<ObjectPtr> findAllByName(const rt::DisplayObject& root, const std::string& name) {
    std::vector<ObjectPtr> out;
    for (auto& o : allObjects(root))
        if (o->name() == name) out.push_back(o);
    return out;
}

std::shared_ptr<rt::Label> findLabel(const rt::DisplayObject& root, const std::string& text, bool shownOnly) {
    for (auto& l : findAll<rt::Label>(root))
        if (l->text() == text && (!shownOnly || isShown(*l))) return l;
    return nullptr;
}

std::shared_ptr<rt::Label> findLabelContaining(const rt::DisplayObject& root, const std::string& part, bool shownOnly) {
    for (auto& l : findAll<rt::Label>(root))
        if (l->text().find(part) != std::string::npos && (!shownOnly || isShown(*l))) return l;
    return nullptr;
}

std::vector<std::string> labelTexts(const rt::DisplayObject& root, bool shownOnly) {
    std::vector<std::string> out;
    for (auto& l : findAll<rt::Label>(root))
        if (!shownOnly || isShown(*l)) out.push_back(l->text());
    return out;
}

rt::Point centreOf(const rt::DisplayObject& o) {
    rt::Rect b = o.boundsIn(nullptr);
    return {b.x + b.w / 2, b.y + b.h / 2};
}

bool reachable(const rt::Stage& stage, const rt::DisplayObject& o) {
    auto hit = stage.hitTest(centreOf(o));
    // A pointer-transparent object (a button's label) hands the press to what lies
    // beneath it in the same parent.
    const rt::DisplayObject* owner = o.mouseEnabled() || !o.parent() ? &o : o.parent();
    // Climbs from the hit object, so a hit on a descendant counts too; an empty hit gives false.
    for (const rt::DisplayObject* p = hit.get(); p; p = p->parent())
        if (p == owner) return true;
    return false;
}

bool pressDown(rt::Stage& stage, const rt::DisplayObject& o) {
    if (!reachable(stage, o)) return false;
    stage.pointerMove(centreOf(o));
    stage.pointerDown(centreOf(o));
    return true;
}

// The centre is worked out anew, so if the press moved the object, the release happens at its new
// place. Reachability is not checked here.
void release(rt::Stage& stage, const rt::DisplayObject& o) { stage.pointerUp(centreOf(o)); }

bool click(rt::Stage& stage, const rt::DisplayObject& o) {
    if (!reachable(stage, o)) return false;
    // Taken once, so that all three events land on one point even if the object moves when
    // pressed.
    rt::Point p = centreOf(o);
    stage.pointerMove(p);
    stage.pointerDown(p);
    stage.pointerUp(p);
    return true;
}

std::string dump(const rt::DisplayObject& root) { return rt::dumpTree(root); }

}  // namespace support
