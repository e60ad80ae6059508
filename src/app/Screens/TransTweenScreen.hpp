#pragma once
// The cover of a faded switch: transparent but for the taxi icon at (240, 400).
#include "runtime/DisplayObject.hpp"

class TransTweenScreen : public rt::Container {
public:
    TransTweenScreen();
};
