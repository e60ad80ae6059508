#pragma once
// The bar of a saved route's row: Delete (red) and Details, two medium buttons, sending
// "on_delete_Click" and "on_Details_Click".
#include "MyGraphics/MyButtonbar.hpp"

class MyInlayRoute_buttonbar : public MyButtonbar {
public:
    static constexpr const char* delete_Click = "on_delete_Click";
    static constexpr const char* Details_Click = "on_Details_Click";

    MyInlayRoute_buttonbar();
};
