#pragma once
#include "MyGraphics/MyTextButton.hpp"

// Two of them fit beside a small button on a display's lower strip.
class MyNarrowButton : public MyTextButton {
public:
    static constexpr double kWidth = 132;
    MyNarrowButton() : MyTextButton(kWidth) {}
};
