#pragma once
// A black 480 x 800 panel at full opacity; owners scale it and lower its opacity.
#include "runtime/Graphics.hpp"

class MyDarken : public rt::Shape {
public:
    MyDarken();
};
