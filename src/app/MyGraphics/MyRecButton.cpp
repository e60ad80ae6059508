/*
 * Runs the blink as one endless tween of the opacity, started by the first attachment unless
 * blinkFromNow was called before.
 */
#include "MyGraphics/MyRecButton.hpp"

#include "MyGraphics/Tweening.hpp"
#include "assets/Assets.hpp"

MyRecButton::MyRecButton() : rt::Picture(Assets::picture(Assets::Recpng)) {}

void MyRecButton::attachedToStage() {
    if (!blinking_) blinkFromNow();
}

void MyRecButton::blinkFromNow() {
    blinking_ = true;
    setAlpha(1);
    rt::TweenVars v;
    v.alpha = 0;
    v.repeat = -1;
    v.yoyo = true;
    v.ease = rt::Ease::Linear;
    v.stepsPerSecond = kFadeSteps;
    // shared_from_this needs a shared_ptr that already owns the button, so the constructor could
    // not start this.
    appTweens().to(shared_from_this(), kBlinkSeconds, v);
}
