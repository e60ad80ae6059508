#pragma once
// The route details' bottom bar, three small buttons: back, the trip's path (or, while it
// is shown, its addresses) and the receipt (green).
#include "MyGraphics/MyButtonbar.hpp"

class MyRouteDetails_buttonbar : public MyButtonbar {
public:
    MyRouteDetails_buttonbar();
};
