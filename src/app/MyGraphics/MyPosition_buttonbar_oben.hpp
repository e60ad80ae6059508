#pragma once
// The position screen's top bar: Map and Share, two medium buttons, sending
// "on_Maps_Click" and "on_Share_Click".
#include "MyGraphics/MyButtonbar.hpp"

class MyPosition_buttonbar_oben : public MyButtonbar {
public:
    static constexpr const char* Maps_Click = "on_Maps_Click";
    static constexpr const char* Share_Click = "on_Share_Click";

    MyPosition_buttonbar_oben();
};
