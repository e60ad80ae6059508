#pragma once
#include "MyGraphics/MyTextButton.hpp"

// A quarter of the canvas wide: four side by side, as the period choice.
class MyQuarterButton : public MyTextButton {
public:
    static constexpr double kWidth = 120;
    MyQuarterButton() : MyTextButton(kWidth) {}
};
