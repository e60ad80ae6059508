/*
 * A text button as wide as the whole 480-unit canvas.
 */
#pragma once
#include "MyGraphics/MyTextButton.hpp"

class MyLargeButton : public MyTextButton {
public:
    static constexpr double kWidth = 480;
    MyLargeButton() : MyTextButton(kWidth) {}
};
