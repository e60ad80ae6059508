#pragma once
// The background of every dialog: its picture, and over it a dark panel of the whole
// window at 30 %, which takes every press that misses the dialog's buttons.
#include "runtime/DisplayObject.hpp"

class MyAlertBg : public rt::Container {
public:
    MyAlertBg();
};
