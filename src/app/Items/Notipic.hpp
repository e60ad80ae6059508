#pragma once
// The bell icon, origin at its top-left corner; the owner handles its press.
#include "runtime/Graphics.hpp"

class Notipic : public rt::Picture {
public:
    Notipic();
};
