#pragma once
// The bottom bar of both list screens: back to the meter (labelled with the app's name)
// and Delete all (red), sending "on_Back_Click" and "on_Delete_all_Click".
#include "MyGraphics/MyButtonbar.hpp"

class MySavedRoutes_buttonbar : public MyButtonbar {
public:
    MySavedRoutes_buttonbar();
};
