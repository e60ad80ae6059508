/*
 * Runs property tweens and thrown glides on display objects. to(), fromTo() and glide() build a
 * Running and hand it to Impl::add(), which puts it in the shared list; at its start it takes its
 * properties from older tweens of the same object and captures the starting values. update() then
 * renders each live entry for the time since its start, drops the finished ones and calls their
 * completions last. Killing marks an entry dead at once, but it stays in the list until the next
 * update().
 */
#include <algorithm>
#include <cmath>

#include "Clock.hpp"
#include "DisplayObject.hpp"
#include "Tween.hpp"

namespace rt {

namespace {

double get(const DisplayObject& o, Prop p) {
    switch (p) {
    case Prop::X:
        return o.x();
    case Prop::Y:
        return o.y();
    case Prop::ScaleX:
        return o.scaleX();
    case Prop::ScaleY:
        return o.scaleY();
    case Prop::Alpha:
        return o.alpha();
    // As a single number a tint is its amount, and set() keeps the object's current colour. A
    // glide over Prop::Tint goes this way; PropTween blends whole tints apart from its channels.
    case Prop::Tint:
        return o.tint().amount;
    }
    return 0;
}

void set(DisplayObject& o, Prop p, double v) {
    switch (p) {
    case Prop::X:
        o.setX(v);
        break;
    case Prop::Y:
        o.setY(v);
        break;
    case Prop::ScaleX:
        o.setScaleX(v);
        break;
    case Prop::ScaleY:
        o.setScaleY(v);
        break;
    case Prop::Alpha:
        o.setAlpha(v);
        break;
    case Prop::Tint:
        o.setTint({o.tint().color, v});
        break;
    }
}

// Negative, infinite and NaN times count as zero, so the rounding and divisions further on get
// finite values.
double secondsToMs(double s) { return std::isfinite(s) && s > 0 ? s * 1000.0 : 0.0; }

// What every running tween has: its target, when it starts, its completion.
class Running : public Tween {
public:
    bool active() const override { return alive; }
    // Drops the hold on the target as well, so a killed tween does not keep a removed object alive
    // while it waits to leave the list.
    void kill() override {
        alive = false;
        strong.reset();
    }

    // Null once the target of an endless tween is gone; update() then kills the tween.
    std::shared_ptr<DisplayObject> target() const { return strong ? strong : weak.lock(); }
    // Takes the starting values from the object; runs once, when the tween starts.
    virtual void capture(const DisplayObject& o) = 0;
    // Sets the values for `elapsedMs` since the start; true when the end is reached
    // (the end state then is set).
    virtual bool render(DisplayObject& o, double elapsedMs) = 0;
    virtual bool has(Prop p) const = 0;
    virtual void release(Prop p) = 0;
    virtual bool empty() const = 0;
    virtual std::vector<Prop> props() const = 0;
    virtual double totalMs() const = 0;  // negative: endless

    // add() sets one of these two: strong for a tween that ends, weak for an endless one.
    std::shared_ptr<DisplayObject> strong;
    std::weak_ptr<DisplayObject> weak;
    // The target's address, used for comparing and not for access, so it needs no lock on the weak
    // pointer.
    const DisplayObject* key = nullptr;
    std::int64_t startMs = 0;
    double stepMs = 0;  // values held this long (0: not stepped)
    std::uint64_t seq = 0;
    bool started = false;
    bool alive = true;
    std::function<void()> onComplete;
};

class PropTween final : public Running {
public:
    struct Channel {
        Prop prop;
        double from = 0, to = 0;
        // True when fromTo() gave the starting value, which capture() then leaves alone.
        bool fixedFrom = false;
    };
    std::vector<Channel> chans;
    bool hasTint = false, tintFixedFrom = false;
    Tint tintFrom, tintTo;
    double durMs = 0;
    Ease ease = Ease::QuadOut;
    int repeat = 0;
    bool yoyo = false;

    // Runs after the delay, so a delayed tween starts from where the object is by then, not from
    // where it was when the tween was made.
    void capture(const DisplayObject& o) override {
        for (auto& c : chans)
            if (!c.fixedFrom) c.from = get(o, c.prop);
        if (hasTint && !tintFixedFrom) tintFrom = o.tint();
        // Fading in from no tint keeps the hue: only the amount moves.
        if (hasTint && tintFrom.amount == 0) tintFrom.color = tintTo.color;
    }

    void apply(DisplayObject& o, double p) const {
        for (const auto& c : chans) set(o, c.prop, c.from + (c.to - c.from) * p);
        if (hasTint)
            o.setTint(
                {blend(tintFrom.color, tintTo.color, p), tintFrom.amount + (tintTo.amount - tintFrom.amount) * p});
    }

    bool render(DisplayObject& o, double elapsed) override {
        // Without a duration the division below would be by zero, so the end state is set at once
        // and the tween ends, even an endless one.
        if (durMs <= 0) {
            apply(o, (yoyo && repeat > 0 && repeat % 2 == 1) ? 0 : 1);
            return true;
        }
        // With repeat = 2 and runs of 400 ms the end comes at 1200 ms. Under yoyo an odd repeat
        // makes the last run a backward one, so the end state is then the starting values.
        if (repeat >= 0 && elapsed >= durMs * (repeat + 1)) {
            apply(o, (yoyo && repeat % 2 == 1) ? 0 : 1);
            return true;
        }
        // For runs of 400 ms, elapsed 500 is run 1 at local 0.25. If that run goes backwards the
        // ease is taken at 0.75, which retraces the forward course in time.
        double run = std::floor(elapsed / durMs);
        double local = (elapsed - run * durMs) / durMs;
        bool backwards = yoyo && static_cast<long long>(run) % 2 == 1;
        apply(o, applyEase(ease, backwards ? 1 - local : local));
        return false;
    }

    bool has(Prop p) const override {
        if (p == Prop::Tint) return hasTint;
        return std::any_of(chans.begin(), chans.end(), [&](const Channel& c) { return c.prop == p; });
    }
    // Gives up one property to a newer tween; the remaining ones carry on unchanged.
    void release(Prop p) override {
        if (p == Prop::Tint)
            hasTint = false;
        else
            std::erase_if(chans, [&](const Channel& c) { return c.prop == p; });
    }
    bool empty() const override { return chans.empty() && !hasTint; }
    std::vector<Prop> props() const override {
        std::vector<Prop> v;
        for (const auto& c : chans) v.push_back(c.prop);
        if (hasTint) v.push_back(Prop::Tint);
        return v;
    }
    double totalMs() const override { return repeat < 0 ? -1 : durMs * (repeat + 1); }
};

class GlideTween final : public Running {
public:
    GlideVars vars;
    struct Phase {
        double from, to, durMs;
        Ease ease;
    };
    // Filled by plan() at the start and played in order; render() relies on there being at least
    // one.
    std::vector<Phase> phases;
    bool released = false;

    void capture(const DisplayObject& o) override { plan(get(o, vars.prop)); }

    void plan(double p0) {
        double v = std::isfinite(vars.velocity) ? vars.velocity : 0;
        // A resistance that is unusable becomes tiny instead of zero, which keeps the divisions
        // below defined; nearly any speed then glides for the longest duration.
        double r = std::isfinite(vars.resistance) && vars.resistance > 0 ? vars.resistance : 1e-9;
        // Limits given in the wrong order are swapped, because std::clamp requires lo <= hi.
        double lo = std::min(vars.min, vars.max), hi = std::max(vars.min, vars.max);
        double minD = std::isfinite(vars.minDuration) ? std::max(0.0, vars.minDuration) : 0;
        double maxD = std::isfinite(vars.maxDuration) ? std::max(minD, vars.maxDuration) : minD;
        double ov = std::isfinite(vars.overshoot) ? std::max(0.0, vars.overshoot) : 0;
        if (!std::isfinite(p0)) p0 = hi;

        // Evenly slowed from the release speed to rest in `t`: at the resistance that is
        // v²/2r on in v/r; a duration held within its bounds changes the slowing, not
        // the speed at the release.
        double t = std::clamp(std::abs(v) / r, minD, maxD);
        // With v = 400 and r = 200 the glide takes 2 s and covers 400 units. At v = 20 the 0.1 s
        // is raised to the default minimum of 0.25 s, and the distance grows from 1 to 2.5 units.
        double natural = p0 + v * t / 2;  // where the motion stops
        double end = std::clamp(natural, lo, hi);
        auto add = [&](double from, double to, double seconds, Ease e) {
            if (seconds > 0) phases.push_back({from, to, seconds * 1000.0, e});
        };
        if (natural == end) {
            // The natural stopping point lies within the limits, so one phase is enough.
            add(p0, end, t, vars.ease);
        } else if (v != 0 && (natural - end) * v > 0) {
            // Carried past the limit: run on a little beyond it (from the limit, or from
            // the start when that already lies beyond), then come back.
            double base = (end - p0) * v >= 0 ? end : p0;
            // The distance covered from rest in `overshoot` seconds at the resistance, 100 units
            // with the defaults. It caps how far beyond the base the object may run.
            double room = r * ov * ov / 2;
            // From 0 with v = 400, r = 200, a limit of 100 and an overshoot of 1 s, the motion
            // would stop at 400; the cap of 100 puts the turning point at 200, and the way back
            // takes 1 s.
            double peak = base + (v > 0 ? 1 : -1) * std::min(std::abs(natural - base), room);
            double back = std::sqrt(2 * std::abs(peak - end) / r);
            // From a start within the limit the return fits into the overshoot time. From a start
            // already beyond it the way back can be longer, so the general duration bounds apply
            // instead.
            double tBack = base == end ? std::min(back, ov) : std::clamp(back, minD, maxD);
            // Out to the turning point with the release speed: the ease starts `slope`
            // times faster than its average.
            double slope = std::max(1.0, applyEase(vars.ease, 1e-6) / 1e-6);
            // In the same example QuadOut has a slope of about 2, so the 200 units out take 2 *
            // 200 / 400 = 1 s.
            double tOut = std::min(t, slope * std::abs(peak - p0) / std::abs(v));
            // Lengthens the way out when both parts together would fall below the minimum
            // duration.
            if (tOut + tBack < minD) tOut = minD - tBack;
            add(p0, peak, tOut, vars.ease);
            add(peak, end, tBack, Ease::SineInOut);
        } else {
            // Stops short of the range, or rests outside it: straight to the nearer limit.
            add(p0, end, std::clamp(std::max(std::abs(v) / r, std::sqrt(2 * std::abs(end - p0) / r)), minD, maxD),
                vars.ease);
        }
        // add() skips phases without duration, yet render() reads the last one. A phase of zero
        // length makes the first render set the end value and finish.
        if (phases.empty()) phases.push_back({p0, end, 0, vars.ease});
    }

    bool render(DisplayObject& o, double elapsed) override {
        if (released) return elapsed >= totalMs();
        for (const auto& ph : phases) {
            if (elapsed < ph.durMs) {
                set(o, vars.prop, ph.from + (ph.to - ph.from) * applyEase(ph.ease, elapsed / ph.durMs));
                return false;
            }
            // What is left of the time counts from the start of the next phase.
            elapsed -= ph.durMs;
        }
        set(o, vars.prop, phases.back().to);
        return true;
    }

    bool has(Prop p) const override { return !released && p == vars.prop; }
    void release(Prop p) override {
        if (p == vars.prop) released = true;
    }
    bool empty() const override { return released; }
    std::vector<Prop> props() const override { return {vars.prop}; }
    double totalMs() const override {
        double s = 0;
        for (const auto& ph : phases) s += ph.durMs;
        return s;
    }
};

}  // namespace

struct Tweens::Impl {
    Clock& clock;
    std::vector<std::shared_ptr<Running>> list;
    std::uint64_t nextSeq = 1;

    // The new tween takes its properties from every other tween of the same object;
    // one left with nothing to do ends without completion.
    void takeOver(const Running& t) {
        // An older tween of x and y that meets a new one of x keeps moving y. Tweens still in
        // their delay are passed over: they have not captured anything yet and take their
        // properties themselves when they start.
        auto props = t.props();
        for (auto& o : list) {
            if (o.get() == &t || !o->alive || o->key != t.key || !o->started) continue;
            for (Prop p : props)
                if (o->has(p)) o->release(p);
            if (o->empty()) o->kill();
        }
    }

    // The caller must hold `obj` meanwhile, since killing an older tween drops that tween's own
    // hold on the object.
    void begin(Running& t, DisplayObject& obj) {
        t.started = true;
        takeOver(t);
        t.capture(obj);
    }

    std::shared_ptr<Tween> add(std::shared_ptr<Running> t, const std::shared_ptr<DisplayObject>& target, double delayMs,
                               bool endless) {
        // Without a target the tween is returned but not listed, so it neither runs nor completes.
        if (!target) return t;
        t->key = target.get();
        if (endless)
            t->weak = target;
        else
            t->strong = target;
        t->startMs = clock.now() + static_cast<std::int64_t>(std::llround(delayMs));
        t->seq = nextSeq++;
        // Without a delay the takeover and the capture happen within this call; the first render
        // waits for the next update().
        if (delayMs <= 0) begin(*t, *target);
        list.push_back(t);
        return t;
    }
};

Tweens::Tweens(Clock& clock) : impl_(std::make_unique<Impl>(Impl{clock, {}, 1})) {}
Tweens::~Tweens() = default;

namespace {
// Moves the completion out of `vars`, so callers may still read the delay from it afterwards but
// not onComplete.
std::shared_ptr<PropTween> makePropTween(double seconds, TweenVars& vars) {
    auto t = std::make_shared<PropTween>();
    auto chan = [&](Prop p, const std::optional<double>& v) {
        // Values that are not finite are left out, as if the property had not been given.
        if (v && std::isfinite(*v)) t->chans.push_back({p, 0, *v, false});
    };
    chan(Prop::X, vars.x);
    chan(Prop::Y, vars.y);
    chan(Prop::ScaleX, vars.scaleX);
    chan(Prop::ScaleY, vars.scaleY);
    chan(Prop::Alpha, vars.alpha);
    if (vars.tint) {
        t->hasTint = true;
        t->tintTo = *vars.tint;
    }
    t->durMs = secondsToMs(seconds);
    t->ease = vars.ease;
    // Any negative count means endless and is stored as -1.
    t->repeat = std::max(-1, vars.repeat);
    t->yoyo = vars.yoyo;
    // Two steps a second hold each value for 500 ms.
    if (vars.stepsPerSecond > 0) t->stepMs = 1000.0 / vars.stepsPerSecond;
    t->onComplete = std::move(vars.onComplete);
    return t;
}
}  // namespace

std::shared_ptr<Tween> Tweens::to(const std::shared_ptr<DisplayObject>& target, double seconds, TweenVars vars) {
    auto t = makePropTween(seconds, vars);
    return impl_->add(t, target, secondsToMs(vars.delay), t->repeat < 0);
}

std::shared_ptr<Tween> Tweens::fromTo(const std::shared_ptr<DisplayObject>& target, double seconds,
                                      const TweenVars& from, TweenVars to) {
    auto t = makePropTween(seconds, to);
    if (target) {
        for (auto& c : t->chans) {
            std::optional<double> f;
            switch (c.prop) {
            case Prop::X:
                f = from.x;
                break;
            case Prop::Y:
                f = from.y;
                break;
            case Prop::ScaleX:
                f = from.scaleX;
                break;
            case Prop::ScaleY:
                f = from.scaleY;
                break;
            case Prop::Alpha:
                f = from.alpha;
                break;
            case Prop::Tint:
                break;
            }
            // The starting value is shown at once, even when the tween itself is delayed. A
            // property given in `from` but not in `to` has no channel here and is ignored.
            if (f && std::isfinite(*f)) {
                c.from = *f;
                c.fixedFrom = true;
                set(*target, c.prop, *f);
            }
        }
        if (t->hasTint && from.tint) {
            t->tintFrom = *from.tint;
            t->tintFixedFrom = true;
            target->setTint(*from.tint);
        }
    }
    return impl_->add(t, target, secondsToMs(to.delay), t->repeat < 0);
}

std::shared_ptr<Tween> Tweens::glide(const std::shared_ptr<DisplayObject>& target, GlideVars vars) {
    auto t = std::make_shared<GlideTween>();
    t->onComplete = std::move(vars.onComplete);
    // Must be in place before add(), which starts the glide at once and plans it from these
    // values.
    t->vars = std::move(vars);
    return impl_->add(t, target, 0, false);
}

// Entries are marked and not erased, so the list keeps its size for any loop running over it.
void Tweens::killTweensOf(const DisplayObject* target) {
    for (auto& t : impl_->list)
        if (t->key == target) t->kill();
}

bool Tweens::isTweening(const DisplayObject* target) const {
    return std::any_of(impl_->list.begin(), impl_->list.end(),
                       [&](const auto& t) { return t->alive && t->key == target; });
}

// Tweens still waiting out their delay count too.
std::size_t Tweens::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(impl_->list.begin(), impl_->list.end(), [](const auto& t) { return t->alive; }));
}

Tweens::Motion Tweens::motion() const {
    Motion m = Motion::None;
    for (const auto& t : impl_->list) {
        if (!t->alive) continue;
        if (t->totalMs() >= 0) return Motion::Ending;  // it ends, and its completion may be awaited
        // Stepped endless tweens are left out because nextStep() reports when they need a frame.
        if (auto obj = t->target(); obj && obj->shown() && t->stepMs <= 0) m = Motion::Endless;
    }
    return m;
}

std::optional<std::int64_t> Tweens::nextStep() const {
    std::optional<std::int64_t> next;
    const std::int64_t now = impl_->clock.now();
    for (const auto& t : impl_->list) {
        if (!t->alive || t->stepMs <= 0 || t->totalMs() >= 0) continue;
        if (auto obj = t->target(); !obj || !obj->shown()) continue;
        // With a start at 1000, steps of 500 ms and now = 1700 this gives 2, so the next step is
        // due at 2000. At exactly 1500 it is also 2: the result is later than now once the tween
        // has started, and before that it is the start itself.
        const double steps = now < t->startMs ? 0 : std::floor(double(now - t->startMs) / t->stepMs) + 1;
        // Rounded up: the value changes at the first whole millisecond of its step.
        const std::int64_t at = t->startMs + static_cast<std::int64_t>(std::ceil(steps * t->stepMs));
        if (!next || at < *next) next = at;
    }
    return next;
}

void Tweens::forEachTarget(const std::function<void(const DisplayObject&, bool)>& fn) const {
    for (const auto& t : impl_->list) {
        if (!t->alive) continue;
        if (auto obj = t->target()) fn(*obj, t->totalMs() < 0);
    }
}

void Tweens::update(std::int64_t nowMs) {
    struct Done {
        double endAt;
        std::uint64_t seq;
        std::function<void()> fn;
    };
    std::vector<Done> done;
    auto list = impl_->list;  // callbacks and setters may add tweens
    for (auto& t : list) {
        // An earlier entry of this pass may have killed this one, for example by taking over its
        // last property.
        if (!t->alive) continue;
        auto obj = t->target();
        if (!obj) {
            t->kill();
            continue;
        }
        double elapsed = static_cast<double>(nowMs - t->startMs);
        if (elapsed < 0) continue;
        // Rounded down to the step, 1700 becomes 1500 for steps of 500 ms. A tween that ends is
        // held to this as well: one of 1200 ms finishes at 1500.
        if (t->stepMs > 0) elapsed = std::floor(elapsed / t->stepMs) * t->stepMs;
        if (!t->started) {
            impl_->begin(*t, *obj);
            if (!t->alive) continue;
        }
        if (t->render(*obj, elapsed)) {
            // Marked as ended before its completion runs, so a callback that asks no longer finds
            // it active.
            t->alive = false;
            t->strong.reset();
            if (t->onComplete)
                done.push_back({static_cast<double>(t->startMs) + t->totalMs(), t->seq, std::move(t->onComplete)});
        }
    }
    // Erased before the completions are called: tweens they add go into a list already cleaned up
    // and are first rendered in the next update().
    std::erase_if(impl_->list, [](const auto& t) { return !t->alive; });
    // Completions in the order the tweens ended, then in the order they were made.
    std::sort(done.begin(), done.end(),
              [](const Done& a, const Done& b) { return a.endAt != b.endAt ? a.endAt < b.endAt : a.seq < b.seq; });
    // The functions were moved into this local list, so a completion may add or kill tweens
    // freely; killing one that ended in the same pass does not hold back its completion.
    for (auto& d : done) d.fn();
}

}  // namespace rt
