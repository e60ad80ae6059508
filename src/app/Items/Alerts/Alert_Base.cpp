#include "Items/Alerts/Alert_Base.hpp"

#include "Items/Navibutton_Neu.hpp"
#include "MyGraphics/MyAlertBg.hpp"
#include "MyGraphics/MyTaxi.hpp"
#include "MyGraphics/Tweening.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "myFields/MyTextfield.hpp"

// A dialog is built when it first goes on screen, not when it is made: its owner sets
// header and message between the two.
void Alert_Base::attachedToStage() {
    if (built_) return;
    built_ = true;
    build();

    // It rises from below the window; the default button pulses until the dialog leaves.
    rt::TweenVars from, to;
    from.y = 800;
    to.y = 0;
    appTweens().fromTo(shared_from_this(), kSlideSeconds, from, to);

    if (default_) {
        rt::TweenVars pulse;
        pulse.tint = rt::Tint{AppVars::yellow, 0.5};
        pulse.repeat = -1;
        pulse.yoyo = true;
        pulse.ease = rt::Ease::SineInOut;
        appTweens().to(default_->bg, kPulseSeconds, pulse);
    }
}

void Alert_Base::build() {
    addChild(std::make_shared<MyAlertBg>());

    header_ = std::make_shared<MyTextfield>();
    header_->setAlign(rt::Align::Center);
    header_->setFieldWidth(440);  // clear of the frame
    header_->setPosition(20, 150);
    header_->setText(rt::toUpperUnicode(header));
    header_->set_fontcolor(AppVars::red);
    header_->set_fontsize(60);
    header_->setFieldHeight(80);
    addChild(header_);

    message_ = std::make_shared<MyTextfield>();
    message_->setAlign(rt::Align::Center);
    message_->setMultiline(true);
    message_->setWordWrap(true);
    message_->setFieldWidth(460);
    message_->setPosition(10, 240);
    message_->setText(upperCaseMessage() ? rt::toUpperUnicode(message) : message);
    message_->set_fontsize(messageSize());
    message_->setFieldHeight(330);
    addChild(message_);

    buildButtons();

    auto taxi = std::make_shared<MyTaxi>();
    taxi->setWidth(150);
    taxi->setHeight(150);
    taxi->setPosition(240, 80);
    addChild(taxi);
}

std::shared_ptr<Navibutton_Neu> Alert_Base::addButton(const std::string& text, double scale, double cx, double cy) {
    auto b = std::make_shared<Navibutton_Neu>();
    b->set_text(text);
    b->setScale(scale);
    b->setPosition(cx, cy);
    addChild(b);
    return b;
}

std::shared_ptr<Navibutton_Neu> Alert_Base::addAnswerButton(const std::string& text, double scale, double cx, double cy,
                                                            const std::string& event) {
    auto b = addButton(text, scale, cx, cy);
    buttonSubs += b->addEventListener(rt::ev::Click, [this, event](rt::Event&) { answer(event); });
    return b;
}

void Alert_Base::answer(const std::string& event) {
    if (answered_) return;
    answered_ = true;                // presses during the slide-out must not answer a second time
    auto self = shared_from_this();  // an owner may drop the dialog in its handler
    dispatchEvent(event);

    rt::TweenVars out;
    out.y = 800;
    out.ease = rt::Ease::QuadIn;
    std::weak_ptr<rt::DisplayObject> weak = self;
    out.onComplete = [weak] {
        if (auto me = weak.lock()) me->removeFromParent();
    };
    appTweens().to(self, kSlideSeconds, out);
}

// Whoever took the dialog off the display, its owner learns that it has gone (the
// meter's break resumes the clock on it), and the endless pulse stops with it.
void Alert_Base::detachedFromStage() {
    buttonSubs.clear();
    if (default_) appTweens().killTweensOf(default_->bg.get());
    dispatchEvent(EventName::Removed_Complete);
}
