/*
 * A text button a third of the canvas wide: 3 x 160 = 480.
 */
#pragma once
#include "MyGraphics/MyTextButton.hpp"

class MySmallButton : public MyTextButton {
public:
    static constexpr double kWidth = 160;
    MySmallButton() : MyTextButton(kWidth) {}
};
