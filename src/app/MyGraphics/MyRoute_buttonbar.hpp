#pragma once
// The route summary's bottom bar: back, receipt (green), and the stored routes with
// their number at the time the bar is made ("Routes-3", size 25).
#include <cstddef>

#include "MyGraphics/MyButtonbar.hpp"

class MyRoute_buttonbar : public MyButtonbar {
public:
    explicit MyRoute_buttonbar(std::size_t storedRoutes);
};
