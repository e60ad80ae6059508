#pragma once
// The position screen's top bar: Map and Share, two medium buttons, sending
// "on_Maps_Click" and "on_Share_Click".
#include "MyGraphics/MyButtonbar.hpp"

class MyPosition_buttonbar_oben : public MyButtonbar {
public:
    MyPosition_buttonbar_oben();
};
