#pragma once
// The recording indicator: blinks (opacity 1 -> 0 -> 1, 1 s each way) from the moment
// it is first shown, for as long as it exists; owners show or hide it. The fade goes in
// steps, each a frame of its own: two a second (full, half, off, half) read as a pulse
// and keep a trip at three frames a second with the clock's and the position's.
#include "runtime/Graphics.hpp"

class MyRecButton : public rt::Picture {
public:
    static constexpr double kBlinkSeconds = 1;
    static constexpr int kFadeSteps = 2;  // a second
    MyRecButton();
    // Starts the blink over at full opacity. Started as the trip clock starts, its steps
    // fall on the clock's seconds and share their frames.
    void blinkFromNow();

protected:
    void attachedToStage() override;

private:
    bool blinking_ = false;
};
