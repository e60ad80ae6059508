#pragma once
// The top of the shown tree: the 480 x 800 canvas. It dispatches frames, pointer input
// (hit-tested topmost first), keys and focus, and tracks whether a redraw is needed.
#include <cstdint>
#include <memory>
#include <string>

#include "Clock.hpp"
#include "DisplayObject.hpp"
#include "InputMethod.hpp"

namespace rt {

class InputField;

class Stage : public Container {
public:
    explicit Stage(Clock& clock, double width = 480, double height = 800);
    ~Stage() override;

    Clock& clock() const { return clock_; }
    double stageWidth() const { return w_; }
    double stageHeight() const { return h_; }

    // One frame at time `ms`: the clock advances (timers, tweens), then "enterFrame"
    // is dispatched on the stage.
    void frame(std::int64_t ms);

    // Pointer input in stage coordinates. Down/up/click bubble from the topmost object
    // under the point; over/out go to each object entered or left. A press on an input
    // field places its caret, the second of a double press selects the word there, and
    // moving while pressed selects up to the pointer.
    void pointerDown(Point p, int clicks = 1);
    void pointerMove(Point p);
    void pointerUp(Point p);
    // The press ends without a release (the window lost focus, the touch was taken
    // away): no click, the drag ends, "pointerEnd" follows as after a release.
    void pointerCancel();
    // The press has become a gesture of its own (a list drag): its release is no click.
    void cancelClick();
    // A turn of the mouse wheel or a touchpad scroll at `p`, `delta` canvas units.
    void wheel(Point p, double delta);
    // Topmost object that takes presses at `p` (nullptr: none, the stage itself).
    std::shared_ptr<DisplayObject> hitTest(Point p) const;
    Point pointer() const { return pointer_; }

    // Keys: "keyDown" on the stage with the key code. Returns false when a listener
    // prevented the default action. Printable text goes to the focused field; with
    // `shift` the caret keys extend its selection.
    bool keyDown(int keyCode, const std::string& text = {}, bool shift = false);
    void paste(const std::string& text);  // into the focused field
    void setFocus(const std::shared_ptr<InputField>& field);
    std::shared_ptr<InputField> focus() const;  // none once the field has left the stage
    // The platform's input method, told of every change of focus (nullptr: none).
    void setInputMethod(InputMethod* im);

    // Redraw tracking: the revision grows with every visible change on the stage.
    std::uint64_t revision() const { return revision_; }
    // What changed on the stage since the last call, in stage coordinates: for each object
    // that changed, where it was drawn before its first change and where it is drawn now.
    // Areas that overlap come as one.
    std::vector<Rect> takeDamage();

    const char* kind() const override { return "Stage"; }

private:
    friend class DisplayObject;
    void dragTo(Point p);
    void updateHover(const std::shared_ptr<DisplayObject>& target);
    static void forget(DisplayObject& o);
    void leaving(DisplayObject& o);   // `o` is about to leave the shown tree
    void changing(DisplayObject& o);  // what `o` draws is about to change
    void showInputMethod();           // as the focus now asks
    Clock& clock_;
    double w_, h_;
    std::uint64_t revision_ = 1;
    std::vector<Rect> damage_;             // where changed objects were drawn
    std::vector<DisplayObject*> changed_;  // where they are drawn is taken at takeDamage()
    Point pointer_;
    std::weak_ptr<DisplayObject> pressed_;               // target of the last down, for click
    bool pressedStage_ = false;                          // the last down hit nothing but the stage
    std::vector<std::weak_ptr<DisplayObject>> hovered_;  // chain under the pointer
    std::weak_ptr<InputField> focus_;
    std::weak_ptr<InputField> selecting_;  // pressed and not yet released: moves select
    InputMethod* inputMethod_ = nullptr;
    bool inputMethodShown_ = false;
    std::weak_ptr<DisplayObject> dragged_;
    Rect dragBounds_;
    Point dragOffset_;
};

}  // namespace rt
