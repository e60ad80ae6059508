#pragma once
// What every screen shares. A screen is built once, when first attached: it sets the
// status bar title, builds its elements and registers the groups that slide in from
// outside the canvas (0.5 s, all at once). A navigation press sets the flag of its
// target and starts the slide-out (the same groups, back out, 0.5 s); when the slide's
// time is up, the screen switches once per set flag in its fixed order of targets, so
// the last one stays. Controls stay live during the slide-out. The switch is timed by
// the slide itself, not by one group's tween: a later tween on a group (the speed
// sign's toggle) may replace that tween without it ever completing. A screen that has
// been removed still switches when its slide ends, and one sent on again later (a
// trip's destination that comes after the driver left) slides out and switches anew.
// When the screen leaves the display its subscriptions end.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Screens/ScreenKeys.hpp"
#include "runtime/DisplayObject.hpp"

class MyButtonbar;

class BaseScreen : public rt::Container {
public:
    static constexpr double kSlideSeconds = 0.5;
    enum class Axis { X, Y };

    ~BaseScreen() override;

    bool flagged(ScreenKey target) const;
    bool leaving() const { return leaving_; }

protected:
    // `targets`: the screen keys this screen leads to, in the order it switches.
    explicit BaseScreen(std::vector<ScreenKey> targets = {});

    virtual std::string title() const = 0;
    virtual void build() = 0;
    virtual void discarded() {}  // ends the screen's own timers

    // Registers a group placed where it belongs: it slides in along `axis` from `from`
    // and out to `to` (default: back to `from`).
    void addSlide(std::shared_ptr<rt::DisplayObject> group, Axis axis, double from,
                  std::optional<double> to = std::nullopt);

    // Attaches a button bar and registers its slide: a bar above the middle comes from
    // y = -50, one below from `below` (850 unless the screen says otherwise).
    void addBar(std::shared_ptr<MyButtonbar> bar, double below = 850);

    // Sets the flag of `target` and starts the slide-out (once; a later press only adds
    // its flag).
    void leaveTo(ScreenKey target);

    // Subscriptions of the screen (tick, trip clock, its controls); ended when the
    // screen leaves the display.
    rt::Subscriptions subs;

    void attachedToStage() override;
    void detachedFromStage() override;

private:
    struct Slide {
        std::shared_ptr<rt::DisplayObject> group;
        Axis axis;
        double place, from, to;
    };
    void slideIn();
    void slideOut();
    void switchNow();

    std::vector<std::pair<ScreenKey, bool>> flags_;
    std::vector<Slide> slides_;
    bool built_ = false;
    bool leaving_ = false;
};
