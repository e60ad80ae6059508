#pragma once
// The recording indicator: blinks (opacity 1 -> 0 -> 1, 1 s each way) from the moment
// it is first shown, for as long as it exists; owners show or hide it.
#include "runtime/Graphics.hpp"

class MyRecButton : public rt::Picture {
public:
    static constexpr double kBlinkSeconds = 1;
    MyRecButton();

protected:
    void attachedToStage() override;

private:
    bool blinking_ = false;
};
