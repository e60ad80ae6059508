/*
 * Root of the display tree: it advances the clock for each frame, turns pointer, wheel and key
 * input into events, and gathers the areas to repaint. Pointer events go to the topmost object
 * hit, or to the stage itself when nothing is hit. pointerDown() remembers its target and
 * pointerUp() compares against it to decide on a click. The pressed, dragged and focused objects
 * are held weakly, so one that is destroyed simply drops out. Changes collect through changing()
 * until takeDamage() hands them over.
 */
#include "Stage.hpp"

#include <algorithm>
#include <cmath>

#include "Text.hpp"
#include "Utf8.hpp"

namespace rt {

Stage::Stage(Clock& clock, double width, double height) : clock_(clock), w_(width), h_(height) {
    stage_ = this;
    announced_ = true;
}

Stage::~Stage() {
    // The stage goes first: what still hangs below it forgets it, without notices.
    for (const auto& c : *childList()) forget(*c);
}

// Clears the links of the whole subtree directly, so that no object below keeps a pointer to a
// stage that is gone.
void Stage::forget(DisplayObject& o) {
    o.stage_ = nullptr;
    o.announced_ = false;
    o.changed_ = false;
    if (auto kids = o.childList())
        for (const auto& c : *kids) forget(*c);
}

void Stage::frame(std::int64_t ms) {
    // The clock moves first, so listeners of EnterFrame find it at the new frame's time.
    clock_.advanceTo(ms);
    dispatchEvent(ev::EnterFrame);
}

namespace {

// Whether `o` shows anything at `pp` (parent coordinates), whoever takes presses.
bool showsAt(const DisplayObject& o, Point pp) {
    if (!o.visible()) return false;
    Point p = o.localMatrix().inverted().map(pp);
    if (auto c = dynamic_cast<const Container*>(&o)) {
        if (c->clipped() && !c->clip().contains(p)) return false;
        for (const auto& k : *c->childList())
            if (showsAt(*k, p)) return true;
    }
    return o.hitsLocal(p);
}

// Topmost object under `pp` (parent coordinates) that takes presses.
std::shared_ptr<DisplayObject> hitIn(const std::shared_ptr<DisplayObject>& o, Point pp) {
    if (!o->visible()) return nullptr;
    if (auto c = dynamic_cast<const Container*>(o.get())) {
        // With mouseChildren off a child is never the target itself, but what it shows still
        // counts as the container's area.
        if (!c->mouseChildren()) return o->mouseEnabled() && showsAt(*o, pp) ? o : nullptr;
        Point p = o->localMatrix().inverted().map(pp);
        if (c->clipped() && !c->clip().contains(p)) return nullptr;
        const auto& kids = *c->childList();
        // The last child lies on top, so the search runs backwards and stops at the first hit.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (auto h = hitIn(*it, p)) return h;
        return o->mouseEnabled() && o->hitsLocal(p) ? o : nullptr;
    }
    if (!o->mouseEnabled()) return nullptr;
    return o->hitsLocal(o->localMatrix().inverted().map(pp)) ? o : nullptr;
}

Event pointerEvent(const char* type, Point p, bool bubbles = true) {
    Event e(type, {}, bubbles);
    e.stageX = p.x;
    e.stageY = p.y;
    return e;
}

}  // namespace

std::shared_ptr<DisplayObject> Stage::hitTest(Point p) const {
    Point local = localMatrix().inverted().map(p);
    const auto& kids = *childList();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (auto h = hitIn(*it, local)) return h;
    return nullptr;
}

void Stage::pointerDown(Point p, int clicks) {
    pointer_ = p;
    auto target = hitTest(p);
    updateHover(target);
    auto field = std::dynamic_pointer_cast<InputField>(target);
    // A press on anything but an input field gives null here and so clears the focus. This happens
    // before PointerDown goes out, so its listeners see the new focus.
    setFocus(field);
    selecting_ = clicks == 1 ? field : nullptr;  // a move after a double press keeps the word
    if (field) {
        const std::size_t at = field->caretAt(field->globalToLocal(p));
        // A press behind the last character picks the last word: in a text of 5 characters, caret
        // 5 becomes 4. In an empty text it stays 0.
        if (clicks >= 2)
            field->selectWordAt(at > 0 && at == utf8::length(field->text()) ? at - 1 : at);
        else
            field->setCaret(at);
    }
    pressed_ = target;
    // An empty pressed_ may also mean that the pressed object is gone, so a press on the bare
    // stage needs its own mark.
    pressedStage_ = !target;
    Event e = pointerEvent(ev::PointerDown, p);
    (target ? static_cast<EventDispatcher*>(target.get()) : this)->dispatchEvent(e);
}

void Stage::pointerMove(Point p) {
    pointer_ = p;
    // The drag comes before the hover test, which then finds the object at its new place.
    dragTo(p);
    if (auto field = selecting_.lock(); field && field == focus())
        field->setCaret(field->caretAt(field->globalToLocal(p)), true);
    updateHover(hitTest(p));
}

void Stage::pointerUp(Point p) {
    pointer_ = p;
    dragTo(p);
    selecting_.reset();
    auto target = hitTest(p);
    EventDispatcher* to = target ? static_cast<EventDispatcher*>(target.get()) : this;
    Event up = pointerEvent(ev::PointerUp, p);
    to->dispatchEvent(up);
    // A listener of the release may have taken the click away (cancelClick).
    bool click = target ? pressed_.lock() == target : pressedStage_;
    // Forgotten before Click is dispatched, so its listeners find no press pending.
    pressed_.reset();
    pressedStage_ = false;
    if (click) {
        Event c = pointerEvent(ev::Click, p);
        to->dispatchEvent(c);
    }
    // Listeners may have moved or removed objects, so the target is looked up afresh.
    updateHover(hitTest(p));
    dispatchEvent(ev::PointerEnd);
}

// Ends the press without PointerUp or Click; PointerEnd still reaches the stage, so those waiting
// for the end of a press get it either way.
void Stage::pointerCancel() {
    dragged_.reset();
    selecting_.reset();
    cancelClick();
    dispatchEvent(ev::PointerEnd);
}

void Stage::cancelClick() {
    pressed_.reset();
    pressedStage_ = false;
}

void Stage::wheel(Point p, double delta) {
    if (!std::isfinite(delta) || delta == 0) return;
    pointer_ = p;
    auto target = hitTest(p);
    Event e = pointerEvent(ev::Wheel, p);
    e.delta = delta;
    (target ? static_cast<EventDispatcher*>(target.get()) : this)->dispatchEvent(e);
}

// Compares the old and new chains and notifies only the difference: going from A/B to A/C sends
// PointerOut to B and PointerOver to C, and nothing to A. Outs run innermost first, overs
// outermost first, and neither bubbles because each object in the chain is told separately.
void Stage::updateHover(const std::shared_ptr<DisplayObject>& target) {
    // The chain under the pointer, outermost first (the stage itself is not part of it).
    std::vector<std::shared_ptr<DisplayObject>> now;
    for (DisplayObject* o = target.get(); o && o != this; o = o->parent())
        if (auto sp = o->weak_from_this().lock()) now.push_back(std::move(sp));
    std::reverse(now.begin(), now.end());
    std::vector<std::shared_ptr<DisplayObject>> before;
    for (auto& w : hovered_)
        if (auto sp = w.lock()) before.push_back(std::move(sp));
    // Stored before any event goes out, so a listener that causes another hover update compares
    // against the new chain.
    hovered_.assign(now.begin(), now.end());
    auto in = [](const auto& list, const DisplayObject* o) {
        return std::any_of(list.begin(), list.end(), [&](const auto& x) { return x.get() == o; });
    };
    for (auto it = before.rbegin(); it != before.rend(); ++it)
        if (!in(now, it->get())) {
            Event e = pointerEvent(ev::PointerOut, pointer_, false);
            (*it)->dispatchEvent(e);
        }
    for (auto& o : now)
        if (!in(before, o.get())) {
            Event e = pointerEvent(ev::PointerOver, pointer_, false);
            o->dispatchEvent(e);
        }
}

void Stage::dragTo(Point p) {
    auto d = dragged_.lock();
    if (!d) return;
    // An object that has left this stage ends its drag.
    if (d->stage_ != this) {
        dragged_.reset();
        return;
    }
    Point pp = d->parent() ? d->parent()->globalToLocal(p) : p;
    double nx = pp.x + dragOffset_.x, ny = pp.y + dragOffset_.y;
    const Rect& b = dragBounds_;
    // A rectangle of four zeros means the drag is unbounded.
    if (b.x != 0 || b.y != 0 || b.w != 0 || b.h != 0) {
        // std::clamp needs its lower limit first, and a negative width would swap the two edges.
        nx = std::clamp(nx, std::min(b.x, b.right()), std::max(b.x, b.right()));
        ny = std::clamp(ny, std::min(b.y, b.bottom()), std::max(b.y, b.bottom()));
    }
    d->setPosition(nx, ny);
}

// Returns false only when a listener prevented the default action; a key that finds no focused
// field still gives true.
bool Stage::keyDown(int keyCode, const std::string& text, bool shift) {
    auto field = focus();
    Event e(ev::KeyDown, text, true);
    e.keyCode = keyCode;
    (field ? static_cast<EventDispatcher*>(field.get()) : this)->dispatchEvent(e);
    if (e.defaultPrevented) return false;
    // A listener may have moved the focus, so the key acts on the field that holds it now.
    field = focus();
    if (!field) return true;
    switch (keyCode) {
    case kBackspaceKey:
        field->backspace();
        break;
    case kDeleteKey:
        field->deleteForward();
        break;
    // Without shift an arrow ends a selection at its side, as desktop fields do.
    case kLeftKey:
        // The caret is unsigned: at 0 it stays there, since subtracting 1 would wrap round to a
        // huge index.
        field->setCaret(
            !shift && field->hasSelection() ? field->selectionStart() : field->caret() - (field->caret() > 0 ? 1 : 0),
            shift);
        break;
    case kRightKey:
        field->setCaret(!shift && field->hasSelection() ? field->selectionEnd() : field->caret() + 1, shift);
        break;
    case kHomeKey:
        field->setCaret(0, shift);
        break;
    case kEndKey:
        // Passes the largest index and relies on setCaret() to bring it back to the end of the
        // text.
        field->setCaret(static_cast<std::size_t>(-1), shift);
        break;
    default:
        if (!text.empty()) field->insertText(text);
    }
    return true;
}

void Stage::paste(const std::string& text) {
    if (auto field = focus()) field->insertText(text);
}

void Stage::setFocus(const std::shared_ptr<InputField>& field) {
    auto old = focus();
    // A field that is not on this stage counts as none, so asking for it clears the focus.
    std::shared_ptr<InputField> next = field && field->stage() == this ? field : nullptr;
    if (old == next) {
        if (next) showInputMethod();  // pressed again: the keyboard may have been put away
        return;
    }
    // The caret moves from one field to the other.
    if (old) old->aboutToChange();
    if (next) next->aboutToChange();
    focus_ = next;
    showInputMethod();
}

std::shared_ptr<InputField> Stage::focus() const {
    auto f = focus_.lock();
    return f && f->stage() == this ? f : nullptr;
}

void Stage::setInputMethod(InputMethod* im) {
    // The old method is hidden only if it was shown; the new one then starts as not shown and
    // appears at once if a field has the focus.
    if (inputMethod_ && inputMethodShown_) inputMethod_->hide();
    inputMethod_ = im;
    inputMethodShown_ = false;
    showInputMethod();
}

void Stage::leaving(DisplayObject& o) {
    if (o.changed_) {
        o.changed_ = false;
        // changed_ holds raw pointers, so an object must be taken out as it leaves. Its old area
        // stays in damage_ and is still repainted.
        std::erase(changed_, &o);
    }
    if (focus_.lock().get() != &o) return;
    focus_.reset();
    showInputMethod();
}

// Must be called before the change takes effect, while drawnArea() still gives the old place.
// Later changes before the next takeDamage() only raise the revision.
void Stage::changing(DisplayObject& o) {
    ++revision_;
    if (o.changed_) return;  // where it was drawn before its first change is known
    o.changed_ = true;
    damage_.push_back(o.drawnArea());
    changed_.push_back(&o);
}

// Adds the new area of each changed object that is still shown to the old ones already recorded,
// then merges them into rectangles that do not overlap. With 0..10 and 20..30 kept along one axis,
// a new 5..25 joins both into 0..30.
std::vector<Rect> Stage::takeDamage() {
    for (DisplayObject* o : changed_) {
        o->changed_ = false;
        if (o->shown()) damage_.push_back(o->drawnArea());
    }
    changed_.clear();
    std::vector<Rect> out;
    for (Rect r : damage_) {
        if (r.empty()) continue;
        // Whatever overlaps the growing area joins it, until nothing overlaps any more.
        for (auto it = out.begin(); it != out.end();)
            if (it->intersects(r)) {
                r = r.united(*it);
                out.erase(it);
                // The grown area may now touch rectangles already passed, so the scan starts over.
                it = out.begin();
            } else {
                ++it;
            }
        out.push_back(r);
    }
    damage_.clear();
    return out;
}

void Stage::showInputMethod() {
    if (!inputMethod_) return;
    if (auto f = focus()) {
        // Runs again even while shown, which brings back a keyboard that was put away and passes
        // on the hint of a newly focused field.
        inputMethod_->show(f->inputHint());
        inputMethodShown_ = true;
    } else if (inputMethodShown_) {
        inputMethod_->hide();
        inputMethodShown_ = false;
    }
}

}  // namespace rt
