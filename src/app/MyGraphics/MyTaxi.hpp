#pragma once
// The taxi icon; its origin is the picture's centre.
#include "runtime/Graphics.hpp"

class MyTaxi : public rt::Picture {
public:
    MyTaxi();
};
