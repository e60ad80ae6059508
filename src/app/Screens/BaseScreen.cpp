#include "Screens/BaseScreen.hpp"

#include "Main.hpp"
#include "MyGraphics/Tweening.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Overlays/Status_Screen.hpp"

namespace {
rt::TweenVars along(BaseScreen::Axis axis, double v) {
    rt::TweenVars t;
    if (axis == BaseScreen::Axis::X) t.x = v;
    else t.y = v;
    return t;
}
}  // namespace

BaseScreen::BaseScreen(std::vector<std::string> targets) {
    for (auto& t : targets) flags_.emplace_back(std::move(t), false);
}

BaseScreen::~BaseScreen() = default;

bool BaseScreen::flagged(const std::string& target) const {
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

void BaseScreen::slideIn() {
    for (const auto& s : slides_) {
        rt::TweenVars to = along(s.axis, s.place);
        to.ease = rt::Ease::QuadOut;
        appTweens().fromTo(s.group, kSlideSeconds, along(s.axis, s.from), to);
    }
}

void BaseScreen::leaveTo(const std::string& target) {
    bool known = false;
    for (auto& [key, set] : flags_)
        if (key == target) set = known = true;
    if (!known) flags_.emplace_back(target, true);
    if (leaving_) return;
    leaving_ = true;
    slideOut();
}

void BaseScreen::slideOut() {
    if (slides_.empty()) {
        switchNow();
        return;
    }
    auto self = std::static_pointer_cast<BaseScreen>(shared_from_this());
    for (std::size_t i = 0; i < slides_.size(); ++i) {
        const auto& s = slides_[i];
        rt::TweenVars to = along(s.axis, s.to);
        to.ease = rt::Ease::QuadIn;
        // The screen stays alive until its last movement has arrived, even when it has
        // been removed in the meantime, so that its switch still happens.
        if (i + 1 == slides_.size()) to.onComplete = [self] { self->switchNow(); };
        appTweens().to(s.group, kSlideSeconds, to);
    }
}

void BaseScreen::switchNow() {
    if (!Main::ms) return;  // the application was ended (and started anew) meanwhile
    auto self = shared_from_this();  // the first switch removes this screen
    for (const auto& [key, set] : flags_)
        if (set) Main::ms->switchTo(key);
}
