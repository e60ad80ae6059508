/*
 * Adds the cover picture once, when first attached to the stage, and on request fades it linearly,
 * hiding it afterwards if it still exists.
 */
#include "Screens/Splash_Screen.hpp"

#include "MyGraphics/MySplash.hpp"
#include "MyGraphics/Tweening.hpp"

void Splash_Screen::attachedToStage() {
    if (splash_) return;
    splash_ = std::make_shared<MySplash>();
    addChild(splash_);
}

void Splash_Screen::fadeOut() {
    rt::TweenVars v;
    v.alpha = 0;
    v.ease = rt::Ease::Linear;
    std::weak_ptr<rt::DisplayObject> weak = shared_from_this();
    v.onComplete = [weak] {
        if (auto me = weak.lock()) me->setVisible(false);
    };
    appTweens().to(shared_from_this(), kFadeSeconds, v);
}
