#pragma once
// The dialog button: the ButtonBg picture centred on the origin (so an owner places it
// by its centre) with a label 15 below the picture's top. `bg` is exposed for owners
// that tint it; removeRollover() ends the pointer reaction for good.
#include <memory>
#include <string>

#include "MyGraphics/PointerTint.hpp"
#include "runtime/Graphics.hpp"

class MyTextfield;

class Navibutton_Neu : public rt::Container {
public:
    static constexpr double kMargin = 24;  // the label's box stays inside the rounded frame

    Navibutton_Neu();

    void set_text(const std::string& s);
    const std::string& text() const;
    void removeRollover() { rollover_.remove(); }

    const std::shared_ptr<rt::Picture> bg;

private:
    std::shared_ptr<MyTextfield> label_;
    PointerTint rollover_;
};
