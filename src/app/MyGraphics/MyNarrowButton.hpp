#pragma once
#include "MyGraphics/MyTextButton.hpp"

// Two of them fit beside a small button on a display's lower strip; a short text may take
// a narrower one, to leave its neighbour more room.
class MyNarrowButton : public MyTextButton {
public:
    static constexpr double kWidth = 132;
    explicit MyNarrowButton(double width = kWidth) : MyTextButton(width) {}
};
