#include "Screens/BaseScreen.hpp"

#include "Main.hpp"
#include "MyGraphics/MyButtonbar.hpp"
#include "MyGraphics/Tweening.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Overlays/Status_Screen.hpp"

namespace {
rt::TweenVars along(BaseScreen::Axis axis, double v) {
    rt::TweenVars t;
    if (axis == BaseScreen::Axis::X)
        t.x = v;
    else
        t.y = v;
    return t;
}
}  // namespace

BaseScreen::BaseScreen(std::vector<ScreenKey> targets) {
    for (auto t : targets) flags_.emplace_back(t, false);
}

BaseScreen::~BaseScreen() = default;

bool BaseScreen::flagged(ScreenKey target) const {
    for (const auto& [key, set] : flags_)
        if (key == target) return set;
    return false;
}

void BaseScreen::attachedToStage() {
    if (built_) return;
    built_ = true;
    Main::ms->status_Screen->set_Status(title());
    build();
    slideIn();
}

void BaseScreen::detachedFromStage() {
    subs.clear();
    discarded();
}

void BaseScreen::addSlide(std::shared_ptr<rt::DisplayObject> group, Axis axis, double from, std::optional<double> to) {
    const double place = axis == Axis::X ? group->x() : group->y();
    slides_.push_back({std::move(group), axis, place, from, to.value_or(from)});
}

void BaseScreen::addBar(std::shared_ptr<MyButtonbar> bar, double below) {
    const double from = bar->y() < 400 ? -50 : below;
    addChild(bar);
    addSlide(std::move(bar), Axis::Y, from);
}

void BaseScreen::slideIn() {
    for (const auto& s : slides_) {
        rt::TweenVars to = along(s.axis, s.place);
        to.ease = rt::Ease::QuadOut;
        appTweens().fromTo(s.group, kSlideSeconds, along(s.axis, s.from), to);
    }
}

void BaseScreen::leaveTo(ScreenKey target) {
    bool known = false;
    for (auto& [key, set] : flags_)
        if (key == target) set = known = true;
    if (!known) flags_.emplace_back(target, true);
    if (leaving_ && !restartsSlideOut) return;
    leaving_ = true;
    slideOut();
}

void BaseScreen::slideOut() {
    for (const auto& s : slides_) {
        rt::TweenVars to = along(s.axis, s.to);
        to.ease = rt::Ease::QuadIn;
        appTweens().to(s.group, kSlideSeconds, to);
    }
    // The screen stays alive until the slide's time is up, even when it has been removed
    // in the meantime, so that its switch still happens.
    if (slides_.empty()) {
        switchNow();
        return;
    }
    rt::Clock& clock = rt::platform().stage->clock();
    auto self = std::static_pointer_cast<BaseScreen>(shared_from_this());
    const unsigned mine = ++slideOuts_;
    clock.schedule(clock.now() + static_cast<std::int64_t>(kSlideSeconds * 1000), [self, mine] {
        if (mine == self->slideOuts_) self->switchNow();
    });
}

void BaseScreen::switchNow() {
    if (!Main::ms) return;           // the application was ended (and started anew) meanwhile
    auto self = shared_from_this();  // the first switch removes this screen
    // Each slide-out switches for the flags set until it ended; a removed screen that is
    // sent on later (its trip's destination has come) slides out and switches again.
    auto flags = flags_;
    for (auto& [key, set] : flags_) set = false;
    leaving_ = false;
    for (const auto& [key, set] : flags)
        if (set) Main::ms->switchTo(key);
}
