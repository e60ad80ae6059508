#pragma once
// Tweens of position, scale, opacity and tint, and the momentum glide of the
// scrolling list. All advance with the Clock.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Geometry.hpp"

namespace rt {

class DisplayObject;

enum class Ease {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuintIn,
    QuintOut,
    QuintInOut,
    SineIn,
    SineOut,
    SineInOut,
};
double applyEase(Ease e, double t);  // t in 0..1

enum class Prop { X, Y, ScaleX, ScaleY, Alpha, Tint };

struct TweenVars {
    // Every member has an initializer, so that designated initializers ({.x = 0}) may
    // leave any of them out without a warning.
    std::optional<double> x{}, y{}, scaleX{}, scaleY{}, alpha{};
    std::optional<Tint> tint{};
    double delay = 0;  // seconds before the tween starts
    Ease ease = Ease::QuadOut;
    int repeat = 0;     // extra runs after the first; -1 = endless
    bool yoyo = false;  // every other run goes backwards
    // Values change this many times a second, each held until the next (0: every frame).
    // A slow blink in steps needs a frame only at each step.
    int stepsPerSecond = 0;
    std::function<void()> onComplete{};  // after the last run
};

// The glide of a thrown object along one axis (the scrolling list). It ends inside
// [min, max]: where the decelerating motion stops if that lies inside, else at the
// limit nearer to that point. Running past a limit it may go on a little and come back,
// within `overshoot` extra seconds. A velocity that is not finite counts as 0.
struct GlideVars {
    Prop prop = Prop::Y;
    double velocity = 0;      // units per second at release, positive = increasing
    double resistance = 200;  // deceleration, units per second per second
    double min = 0, max = 0;  // settling range; the glide ends inside it
    double minDuration = 0.25, maxDuration = 10;
    double overshoot = 1;       // extra seconds allowed for running past a limit and back
    Ease ease = Ease::QuadOut;  // course of the glide: QuadOut starts at the release speed, then slows evenly
    std::function<void()> onComplete{};
};

class Tween {
public:
    virtual ~Tween() = default;
    virtual bool active() const = 0;
    virtual void kill() = 0;  // stops without calling onComplete
};

class Tweens {
public:
    explicit Tweens(class Clock& clock);
    ~Tweens();

    // Tweens the given properties of `target` from their values at the tween's start to
    // the given ones over `seconds`. A new tween of a property that another tween of the
    // same object is running takes that property over; a tween left with no property is
    // killed without completion. Finite tweens keep their target alive until they end
    // (what a removed screen attached to its slide-out still happens); endless ones hold
    // it weakly.
    std::shared_ptr<Tween> to(const std::shared_ptr<DisplayObject>& target, double seconds, TweenVars vars);
    // Sets the `from` values at once, then tweens to `to`.
    std::shared_ptr<Tween> fromTo(const std::shared_ptr<DisplayObject>& target, double seconds, const TweenVars& from,
                                  TweenVars to);
    std::shared_ptr<Tween> glide(const std::shared_ptr<DisplayObject>& target, GlideVars vars);

    void killTweensOf(const DisplayObject* target);
    bool isTweening(const DisplayObject* target) const;
    std::size_t activeCount() const;
    // Whether frames are needed for what runs: any tween that ends, and an endless one
    // (a blink, a pulse) only while its target is shown. An endless tween in steps needs
    // none: its steps are due times (nextStep).
    bool animating() const { return motion() != Motion::None; }
    // What the frames are needed for: nothing, only endless tweens of shown targets (slow
    // enough for fewer frames), or a tween that ends.
    enum class Motion { None, Endless, Ending };
    Motion motion() const;
    // Clock time of the next step of an endless stepped tween of a shown target.
    std::optional<std::int64_t> nextStep() const;
    // Every object a running tween changes, with whether that tween is endless (an object
    // with several tweens comes once for each).
    void forEachTarget(const std::function<void(const DisplayObject& target, bool endless)>& fn) const;

    void update(std::int64_t nowMs);  // called by the clock

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rt
