/*
 * A text button half the canvas wide: two fill a row.
 */
#pragma once
#include "MyGraphics/MyTextButton.hpp"

class MyMediumButton : public MyTextButton {
public:
    static constexpr double kWidth = 240;
    MyMediumButton() : MyTextButton(kWidth) {}
};
