#pragma once
// The position screen's bottom bar: back to the meter (labelled with the app's name),
// stored and save (red), three small buttons with labels of size 25, sending
// "on_Back_Click", "on_stored_Click" and "on_save_Click".
#include "MyGraphics/MyButtonbar.hpp"

class MyPosition_buttonbar_unten : public MyButtonbar {
public:
    MyPosition_buttonbar_unten();
};
