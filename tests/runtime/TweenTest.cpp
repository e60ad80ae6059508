/*
 * Drives tweens and glides on a virtual clock and checks where properties stand, when completions
 * fire and when the clock next has to wake. A test starts a motion through tweens(), lets time
 * pass with vt.advance and then reads the shape, so results depend on no real time. Tween
 * durations and delays are in seconds, while the clock counts milliseconds. GoogleTest builds a
 * new fixture for each test, so clock and shape are never shared between tests, though cases
 * looped inside one test do share them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/VirtualTime.hpp"
#include "runtime/Graphics.hpp"
#include "runtime/Tween.hpp"

namespace {

using rt::TweenVars;

struct Tweening : ::testing::Test {
    support::VirtualTime vt;
    std::shared_ptr<rt::Shape> obj = std::make_shared<rt::Shape>();
    // The tweens belong to the virtual clock, so advancing vt is what moves them.
    rt::Tweens& tweens() { return vt.clock.tweens(); }
};

TEST_F(Tweening, EndStatesAreExactWhateverTheFrames) {
    obj->setPosition(-480, 800);
    obj->setAlpha(0);
    tweens().to(obj, 0.5, {.x = 0, .y = 60, .scaleX = 2, .scaleY = 0.5, .alpha = 1, .tint = rt::Tint{0xFFFF00, 0.5}});
    // Frames of 37 ms divide neither 499 nor 1000, so no frame falls exactly on the end at 500 ms.
    vt.advance(499, 37);
    EXPECT_LT(obj->x(), 0);
    vt.advance(1000, 37);
    // Compared without tolerance: the last frame must leave the target value itself, not a sum
    // that comes close to it.
    EXPECT_EQ(obj->x(), 0);
    EXPECT_EQ(obj->y(), 60);
    EXPECT_EQ(obj->scaleX(), 2);
    EXPECT_EQ(obj->scaleY(), 0.5);
    EXPECT_EQ(obj->alpha(), 1);
    EXPECT_EQ(obj->tint().color, 0xFFFF00u);
    EXPECT_EQ(obj->tint().amount, 0.5);
    EXPECT_FALSE(tweens().isTweening(obj.get()));
}

TEST_F(Tweening, EasingShapesTheCourse) {
    struct Case {
        rt::Ease ease;
        double atHalf;
    };
    // Halfway in time, QuadOut has covered 1 - 0.5^2 = 0.75 of the way and QuintOut 1 - 0.5^5 =
    // 31/32, which is 96.875 of 100.
    const Case cases[] = {
        {rt::Ease::Linear, 50}, {rt::Ease::QuadOut, 75},   {rt::Ease::QuintOut, 100 * (1 - 1.0 / 32)},
        {rt::Ease::QuadIn, 25}, {rt::Ease::SineInOut, 50},
    };
    for (const auto& c : cases) {
        obj->setX(0);
        tweens().to(obj, 1, {.x = 100, .ease = c.ease});
        vt.advance(500, 50);
        EXPECT_NEAR(obj->x(), c.atHalf, 1e-9) << static_cast<int>(c.ease);
        // Passes the end at 1000 ms, so that no tween of x runs on into the next case.
        vt.advance(600);
    }
}

TEST_F(Tweening, NewTweenOfTheSamePropertyTakesItOver) {
    int firstDone = 0, secondDone = 0;
    tweens().to(obj, 1, {.x = 100, .alpha = 0, .onComplete = [&] { ++firstDone; }});
    vt.advance(500);
    // Takes x from the first tween at half time. The first still has alpha, runs to its own end at
    // 1000 ms and completes once.
    tweens().to(obj, 1, {.x = -100, .onComplete = [&] { ++secondDone; }});
    vt.advance(2000);
    EXPECT_EQ(obj->x(), -100);
    EXPECT_EQ(obj->alpha(), 0);  // the first kept its other property
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(secondDone, 1);

    // Left with nothing, a tween ends without its completion.
    tweens().to(obj, 1, {.x = 50, .onComplete = [&] { ++firstDone; }});
    vt.advance(100);
    // The tween before this one had x alone, so losing it leaves nothing to run and firstDone
    // stays at 1.
    tweens().to(obj, 0.2, {.x = 0});
    vt.advance(2000);
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(obj->x(), 0);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(Tweening, TintTweenReplacesARunningPulse) {
    obj->setTint({0x00FF00, 0});
    tweens().to(obj, 0.5, {.tint = rt::Tint{0x00FF00, 0.5}, .repeat = -1, .yoyo = true});
    // Two runs of 500 ms and half of the third: the pulse is stopped between its end values, not
    // at one of them.
    vt.advance(1250);
    tweens().to(obj, 0.3, {.tint = rt::Tint{0xFFFF00, 0.5}});
    vt.advance(300);
    EXPECT_EQ(obj->tint().color, 0xFFFF00u);
    EXPECT_DOUBLE_EQ(obj->tint().amount, 0.5);
    // Time for ten more runs of the pulse, which would show if it still wrote the tint.
    vt.advance(5000);
    EXPECT_EQ(obj->tint().color, 0xFFFF00u);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(Tweening, RepeatAndYoyoEndWhereTheLastRunEnds) {
    struct Case {
        int repeat;
        bool yoyo;
        double end;
    };
    // repeat counts the runs after the first. With yoyo every second run goes back, so one repeat
    // ends at 0 and two end at 10; without yoyo each run ends at 10.
    const Case cases[] = {{0, false, 10}, {1, true, 0}, {2, true, 10}, {2, false, 10}};
    for (const auto& c : cases) {
        obj->setX(0);
        int done = 0;
        tweens().to(
            obj, 0.1,
            {.x = 10, .ease = rt::Ease::Linear, .repeat = c.repeat, .yoyo = c.yoyo, .onComplete = [&] { ++done; }});
        // 150 ms is one run of 100 ms and half of the second, so a yoyo is back from 10 to 5.
        vt.advance(150, 50);
        if (c.yoyo && c.repeat > 0) {
            EXPECT_DOUBLE_EQ(obj->x(), 5) << "on the way back";
        }
        vt.advance(1000, 50);
        EXPECT_EQ(obj->x(), c.end) << c.repeat << c.yoyo;
        // The completion belongs to the whole tween, not to each of its runs.
        EXPECT_EQ(done, 1);
    }
}

// A blink in steps holds each value until its next step, wants no frames in between, and
// names its next step as a due time while its target is shown, so that a step and a timer
// started with it fall on the same frame.
TEST_F(Tweening, AnEndlessBlinkInStepsHoldsEachValueAndNamesItsNextStep) {
    vt.stage.addChild(obj);
    rt::Timer second(vt.clock, 1000);
    second.start();
    tweens().to(obj, 1, {.alpha = 0, .ease = rt::Ease::Linear, .repeat = -1, .yoyo = true, .stepsPerSecond = 4});
    EXPECT_EQ(tweens().motion(), rt::Tweens::Motion::None);
    struct Case {
        std::int64_t at;  // ms since the start
        double alpha;
        std::int64_t nextDue;
    } cases[] = {
        {0, 1, 250}, {249, 1, 250}, {250, 0.75, 500}, {999, 0.25, 1000}, {1000, 0, 1250}, {1750, 0.75, 2000},
    };
    for (const Case& c : cases) {
        // Case times count from zero, so the difference is what is left to wait. At 999 ms the
        // value is still that of the step at 750, 0.25, and both the next step and the timer are
        // due at 1000.
        vt.advance(c.at - vt.now(), 7);
        EXPECT_DOUBLE_EQ(obj->alpha(), c.alpha) << c.at;
        EXPECT_EQ(vt.clock.nextDue(), c.nextDue) << c.at;
    }
    // A running timer would have a due time of its own and hide whether the blink still names one.
    second.stop();
    obj->setVisible(false);
    EXPECT_EQ(vt.clock.nextDue(), std::nullopt) << "a hidden blink wakes nobody";

    // A third of a second is no whole number of milliseconds: the step is due at the
    // first millisecond that brings the new value, never before it.
    obj->setVisible(true);
    obj->setAlpha(1);
    const std::int64_t start = vt.now();
    tweens().to(obj, 1, {.alpha = 0, .ease = rt::Ease::Linear, .repeat = -1, .stepsPerSecond = 3});
    // 1000 / 3 is 333.33 ms, rounded up to 334; at 333 the old value would still hold.
    EXPECT_EQ(vt.clock.nextDue(), start + 334);
    vt.advance(334, 334);
    EXPECT_NEAR(obj->alpha(), 2.0 / 3, 1e-9);
}

TEST_F(Tweening, EndlessTweenHoldsItsTargetWeaklyAndFiniteOneKeepsItAlive) {
    std::weak_ptr<rt::Shape> pulsing = obj;
    tweens().to(obj, 0.5, {.alpha = 0, .repeat = -1, .yoyo = true});
    auto sliding = std::make_shared<rt::Shape>();
    std::weak_ptr<rt::Shape> slid = sliding;
    bool slideDone = false;
    tweens().to(sliding, 0.5, {.x = 480, .onComplete = [&] { slideDone = true; }});
    // From here on only the tweens could keep the two shapes alive.
    obj.reset();
    sliding.reset();
    vt.advance(100);
    EXPECT_TRUE(pulsing.expired());
    EXPECT_FALSE(slid.expired());
    vt.advance(500);
    EXPECT_TRUE(slideDone);
    EXPECT_TRUE(slid.expired());
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(Tweening, CompletionsComeInTheOrderTheTweensEnded) {
    auto other = std::make_shared<rt::Shape>();
    std::vector<std::string> log;
    tweens().to(obj, 0.3, {.x = 1, .onComplete = [&] { log.push_back("0.3s"); }});
    tweens().to(other, 0.1, {.x = 1, .onComplete = [&] { log.push_back("0.1s"); }});
    // Ends at 0.05 + 0.2 = 0.25 s. It moves y while the tween before it moves x, so neither takes
    // over from the other.
    tweens().to(other, 0.2, {.y = 1, .delay = 0.05, .onComplete = [&] {
                                 log.push_back("0.25s");
                                 // A tween made in a completion starts from this moment.
                                 tweens().to(other, 0.1, {.alpha = 0, .onComplete = [&] { log.push_back("chained"); }});
                             }});
    vt.advance(500, 500);  // all of them end inside one long frame
    EXPECT_EQ(log, (std::vector<std::string>{"0.1s", "0.25s", "0.3s"}));
    // The chained tween counts from the end of the long frame, at 500 ms, not from 250 ms: after
    // 99 ms it still runs, and the next millisecond ends it.
    vt.advance(99);
    EXPECT_EQ(log.size(), 3u);
    vt.advance(1);
    EXPECT_EQ(log.back(), "chained");
}

TEST_F(Tweening, DelayedTweenStartsFromTheValueAtItsStart) {
    obj->setX(0);
    tweens().to(obj, 0.5, {.x = 100, .ease = rt::Ease::Linear});
    // Creating it does not take x from the first tween, which still reaches 100. It reads its
    // start only at 1000 ms, so at 1250 ms it is halfway from 100 to 0.
    tweens().to(obj, 0.5, {.x = 0, .delay = 1, .ease = rt::Ease::Linear});  // a later return
    vt.advance(500);
    EXPECT_EQ(obj->x(), 100);
    vt.advance(750);
    EXPECT_DOUBLE_EQ(obj->x(), 50);
    vt.advance(1000);
    EXPECT_EQ(obj->x(), 0);
}

TEST_F(Tweening, FromToSetsTheStartAtOnceAndKillStopsWithoutCompletion) {
    bool done = false;
    auto t = tweens().fromTo(obj, 1, {.y = 800}, {.y = 0, .onComplete = [&] { done = true; }});
    // Read before any time has passed: the start value is set by the call, not by the first frame.
    EXPECT_EQ(obj->y(), 800);
    vt.advance(500);
    double mid = obj->y();
    t->kill();
    EXPECT_FALSE(t->active());
    vt.advance(1000);
    EXPECT_EQ(obj->y(), mid);
    EXPECT_FALSE(done);

    tweens().to(obj, 1, {.x = 5, .onComplete = [&] { done = true; }});
    tweens().killTweensOf(obj.get());
    vt.advance(2000);
    EXPECT_FALSE(done);
    EXPECT_EQ(obj->x(), 0);
}

TEST_F(Tweening, BadDurationsAndValuesHaveADefinedOutcome) {
    bool done = false;
    // A negative duration ends at the next frame with its end value and completion. The NaN leaves
    // y as it was without spoiling x.
    tweens().to(obj, -1, {.x = 7, .y = std::nan(""), .onComplete = [&] { done = true; }});
    vt.advance(16);
    EXPECT_EQ(obj->x(), 7);
    EXPECT_EQ(obj->y(), 0);
    EXPECT_TRUE(done);
    EXPECT_NO_THROW(tweens().to(nullptr, 1, {.x = 1}));
}

// The glide of the scrolling list: a content of height h in a window of 600.
struct Gliding : Tweening {
    // Runs one glide to its completion and returns where it stopped. The limit of 30 s ends the
    // loop if no completion comes, well above the 10 s and 1 s of overshoot allowed here.
    double endOf(double start, double velocity, double lo, double hi, double* seconds = nullptr) {
        obj->setY(start);
        bool done = false;
        std::int64_t t0 = vt.now();
        tweens().glide(obj, {.prop = rt::Prop::Y,
                             .velocity = velocity,
                             .resistance = 200,
                             .min = lo,
                             .max = hi,
                             .minDuration = 0.25,
                             .maxDuration = 10,
                             .overshoot = 1,
                             .onComplete = [&] { done = true; }});
        while (!done && vt.now() - t0 < 30'000) vt.advance(16);
        EXPECT_TRUE(done);
        // Measured in whole frames of 16 ms, so up to one frame too long; the duration checks
        // allow 0.02 s for this.
        if (seconds) *seconds = (vt.now() - t0) / 1000.0;
        return obj->y();
    }
};

TEST_F(Gliding, EndsInsideItsRangeFromInsideAndOutside) {
    struct Case {
        const char* what;
        double start, velocity, lo, hi, end;
    };
    // The natural way is velocity^2 / (2 * resistance): 200^2 / 400 = 100, so from -100 it stops
    // at -200. At 2000 it would be 10000, far past the limit, and the limit becomes the end.
    const Case cases[] = {
        {"stops inside at the natural point", -100, -200, -1400, 0, -200},
        {"thrown up past the end", -1300, -2000, -1400, 0, -1400},
        {"thrown down past the top", -100, 3000, -1400, 0, 0},
        {"released above the top", 150, 0, -1400, 0, 0},
        {"pushed up too far", -1900, 0, -1400, 0, -1400},
        {"pushed up too far and still moving up", -1900, -500, -1400, 0, -1400},
        {"short content always returns to 0", -300, -800, 0, 0, 0},
        {"released still inside", -700, 0, -1400, 0, -700},
        {"no finite velocity counts as none", -700, std::numeric_limits<double>::infinity(), -1400, 0, -700},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(endOf(c.start, c.velocity, c.lo, c.hi), c.end) << c.what;
}

TEST_F(Gliding, DurationStaysWithinItsBounds) {
    double s = 0;
    endOf(-100, 0, -1400, 0, &s);
    EXPECT_NEAR(s, 0.25, 0.02);  // at rest: the shortest glide
    // Slowing from 100000 by 200 each second would take 500 s, so the upper bound decides. The
    // range is wide enough that no limit is met first.
    endOf(-100, -100000, -1e9, 0, &s);
    EXPECT_NEAR(s, 10, 0.02);  // a huge throw: the longest
    endOf(-1300, -2000, -1400, 0, &s);
    EXPECT_LE(s, 11.02);  // past a limit: at most the overshoot more
}

TEST_F(Gliding, RunsPastALimitAndComesBack) {
    obj->setY(-1300);
    tweens().glide(obj, {.prop = rt::Prop::Y, .velocity = -2000, .min = -1400, .max = 0});
    double lowest = 0;
    // 800 frames of 16 ms are 12.8 s, enough for the way out and the way back.
    for (int i = 0; i < 800; ++i) {
        vt.advance(16);
        lowest = std::min(lowest, obj->y());
    }
    EXPECT_LT(lowest, -1400);
    // Half of resistance times time squared, with 200 and 1 s, is 100: the content may reach -1500
    // but go no further.
    EXPECT_GE(lowest, -1400 - 200 * 1.0 * 1.0 / 2 - 1e-9);
    EXPECT_EQ(obj->y(), -1400);
}

TEST_F(Gliding, PressStopsTheGlideWhereTheContentIs) {
    obj->setY(0);
    bool done = false;
    tweens().glide(
        obj, {.prop = rt::Prop::Y, .velocity = -1000, .min = -5000, .max = 0, .onComplete = [&] { done = true; }});
    vt.advance(300);
    double here = obj->y();
    EXPECT_LT(here, 0);
    // Killing by target reaches glides as well as tweens, and the content stays where the last
    // frame put it.
    tweens().killTweensOf(obj.get());
    vt.advance(5000);
    EXPECT_EQ(obj->y(), here);
    EXPECT_FALSE(done);
}

}  // namespace
