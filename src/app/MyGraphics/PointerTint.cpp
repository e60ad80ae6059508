/*
 * Listens for the pointer on a button and tweens the tint of its background through the app's one
 * tween engine.
 */
#include "MyGraphics/PointerTint.hpp"

#include "MyGraphics/Tweening.hpp"
#include "eigeneKlasse/AppVars.hpp"

namespace {
void tintTo(const std::weak_ptr<rt::DisplayObject>& weakBg, double amount) {
    auto bg = weakBg.lock();
    // The listeners hold the background weakly, so one that is gone is passed over.
    if (!bg) return;
    rt::TweenVars v;
    v.tint = rt::Tint{AppVars::yellow, amount};
    appTweens().to(bg, PointerTint::kSeconds, v);
}
}  // namespace

void PointerTint::attach(rt::DisplayObject& button, std::weak_ptr<rt::DisplayObject> background) {
    subs_ += button.addEventListener(rt::ev::PointerOver, [background](rt::Event&) { tintTo(background, kAmount); });
    subs_ += button.addEventListener(rt::ev::PointerOut, [background](rt::Event&) { tintTo(background, 0); });
}
