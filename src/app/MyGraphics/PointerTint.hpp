#pragma once
// The pointer reaction of the buttons: while the pointer is over the button its
// background is tinted 50 % towards yellow (0.3 s in, 0.3 s out). A tint tween replaces
// any tint tween running on the background (so it ends a dialog button's pulse).
#include <memory>

#include "runtime/DisplayObject.hpp"

class PointerTint {
public:
    static constexpr double kSeconds = 0.3;
    static constexpr double kAmount = 0.5;

    void attach(rt::DisplayObject& button, std::weak_ptr<rt::DisplayObject> background);
    void remove() { subs_.clear(); }

private:
    rt::Subscriptions subs_;
};
