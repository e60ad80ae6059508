/*
 * Builds a list row when it first reaches the stage and turns presses and button events into
 * notices with the row's index. The panel is added first, so that what the subclass adds in
 * build() lies above it. Until then panel_ is null: select() and remove_tint() do nothing, while
 * showSelected() leaves a flag that the build picks up.
 */
#include "myListinlays/Inlay_Base.hpp"

#include "MyGraphics/MyDarken.hpp"
#include "MyGraphics/MyLine.hpp"
#include "MyGraphics/Tweening.hpp"
#include "eigeneKlasse/AppVars.hpp"

void Inlay_Base::attachedToStage() {
    // A row attached again keeps its children and handlers; building twice would double them.
    if (built_) return;
    built_ = true;
    panel_ = std::make_shared<MyDarken>();
    panel_->setWidth(kWidth);
    panel_->setHeight(rowHeight());
    panel_->setAlpha(AppVars::darken);
    addChild(panel_);
    if (selectedAtBuild_) panel_->setTint({AppVars::yellow, kTintAmount});
    subs_ += addEventListener(rt::ev::PointerDown, [this](rt::Event&) { notify(EventName::select_Item); });
    build();
}

void Inlay_Base::addBar(std::shared_ptr<rt::DisplayObject> bar, const std::vector<std::string>& events) {
    const double top = rowHeight() - kBarHeight;
    addChild(MyLine::across(top - 1, AppVars::white));
    bar->setY(top);
    // Squeezed into what the window shows, so that the last button's label is not cut.
    bar->setScaleX(kShownWidth / kWidth);
    addChild(bar);
    addChild(MyLine::across(rowHeight(), AppVars::white));
    // Each handler copies its event name, since the list may be gone when a button is pressed.
    for (const auto& event : events)
        subs_ += bar->addEventListener(event, [this, event](rt::Event&) { notify(event); });
}

void Inlay_Base::notify(const std::string& event) {
    rt::Event e(event, std::to_string(myindex), true);
    dispatchEvent(e);
}

void Inlay_Base::select() {
    if (!panel_) return;
    panel_->setAlpha(AppVars::darken);
    rt::TweenVars v;
    v.tint = rt::Tint{AppVars::yellow, kTintAmount};
    appTweens().to(panel_, kTintSeconds, v);
}

void Inlay_Base::showSelected() {
    if (!panel_) {
        selectedAtBuild_ = true;
        return;
    }
    // A fade still running would go on changing the tint set below.
    appTweens().killTweensOf(panel_.get());
    panel_->setTint({AppVars::yellow, kTintAmount});
}

void Inlay_Base::remove_tint() {
    if (!panel_) return;
    rt::TweenVars v;
    v.tint = rt::Tint{AppVars::yellow, 0};
    appTweens().to(panel_, kTintSeconds, v);
    panel_->setAlpha(AppVars::darken);
}
