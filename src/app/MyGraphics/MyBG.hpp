#pragma once
// The background picture of the whole window.
#include "runtime/Graphics.hpp"

class MyBG : public rt::Picture {
public:
    MyBG();
};
