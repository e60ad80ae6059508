#pragma once
// The route details' bottom bar: back and receipt (green), two medium buttons.
#include "MyGraphics/MyButtonbar.hpp"

class MyRouteDetails_buttonbar : public MyButtonbar {
public:
    MyRouteDetails_buttonbar();
};
