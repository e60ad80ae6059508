#pragma once
// The speed sign: the speed in large figures between two lines across the screen, its
// unit at the right and, when a limit is active, the limit in red at the left.
#include <memory>

#include "runtime/DisplayObject.hpp"

class MyTextfield;

class MySpeedSchild : public rt::Container {
public:
    MySpeedSchild();

    const std::shared_ptr<MyTextfield> mySpeed;
    const std::shared_ptr<MyTextfield> myMaseinheit;
    const std::shared_ptr<MyTextfield> mylimit;  // the limit as it was when the sign was made
};
