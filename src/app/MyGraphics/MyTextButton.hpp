#pragma once
// The text button: a dark panel at 30 % with a centred label 5 below its top, kept
// kMargin off the panel's sides (a long text shrinks, so neighbours never touch). The
// whole panel takes the press (the label ignores the pointer); the origin is the
// top-left corner. The three sizes differ only in width.
#include <memory>
#include <string>

#include "MyGraphics/PointerTint.hpp"
#include "runtime/DisplayObject.hpp"

class MyDarken;
class MyTextfield;

class MyTextButton : public rt::Container {
public:
    static constexpr double kHeight = 50;
    static constexpr double kMargin = 5;  // between the label's box and the panel's sides

    void set_text(const std::string& s);
    const std::string& text() const;
    void set_text_color(rt::Color c);

    // The label, for owners that restyle it (a bar that uses size 25).
    const std::shared_ptr<MyTextfield> label;

protected:
    explicit MyTextButton(double width);

private:
    std::shared_ptr<MyDarken> panel_;
    PointerTint rollover_;
};
