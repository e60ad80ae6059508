#pragma once
// The bar of a saved position's row: Share, Map and Delete (red), three small buttons,
// sending "on_Share_Click", "on_Maps_Click" and "on_delete_Click"; labels of size 25.
#include "MyGraphics/MyButtonbar.hpp"

class MyInlay_buttonbar : public MyButtonbar {
public:
    MyInlay_buttonbar();
};
