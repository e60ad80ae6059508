#pragma once
// The bar of a saved route's row: Delete (red) and Details, two medium buttons, sending
// "on_delete_Click" and "on_Details_Click".
#include "MyGraphics/MyButtonbar.hpp"

class MyInlayRoute_buttonbar : public MyButtonbar {
public:
    MyInlayRoute_buttonbar();
};
