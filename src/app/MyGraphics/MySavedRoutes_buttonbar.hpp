#pragma once
// The bottom bar of both list screens: back to the meter (labelled with the app's name)
// and Delete all (red), sending "on_Back_Click" and "on_Delete_all_Click".
#include "MyGraphics/MyButtonbar.hpp"

class MySavedRoutes_buttonbar : public MyButtonbar {
public:
    static constexpr const char* Back_Click = "on_Back_Click";
    static constexpr const char* Delete_all_Click = "on_Delete_all_Click";

    MySavedRoutes_buttonbar();
};
