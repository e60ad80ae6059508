// The window around the stage: letterboxed drawing, pointer and keys at the right place,
// closing offered to the app as the back key.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <functional>
#include <vector>

#include "platform/qt/QtInputMethod.hpp"
#include "platform/qt/QtTextEngine.hpp"
#include "platform/qt/StageView.hpp"
#include "platform/qt/WheelMap.hpp"
#include "runtime/Graphics.hpp"
#include "runtime/Text.hpp"
#include "runtime/Tween.hpp"
#include "support/VirtualTime.hpp"

namespace {

class StageViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::setTextEngine(&text_);
        view_.resize(960, 800);  // bars of 240 left and right
    }
    void TearDown() override { rt::setTextEngine(nullptr); }

    void mouse(QEvent::Type type, QPointF at) {
        QMouseEvent e(type, at, view_.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view_, &e);
    }
    void click(QPointF at) {
        mouse(QEvent::MouseButtonPress, at);
        mouse(QEvent::MouseButtonRelease, at);
    }
    void key(int qtKey, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, qtKey, mods, text);
        QApplication::sendEvent(&view_, &e);
    }
    std::shared_ptr<rt::Shape> box(rt::Rect r) {
        auto s = std::make_shared<rt::Shape>();
        s->fillRect(r, 0xFFFFFF);
        time_.stage.addChild(s);
        return s;
    }

    QtTextEngine text_{QUENTARO_FONT_DIR};
    support::VirtualTime time_;
    StageView view_{time_.stage, &text_};
    rt::Subscriptions subs_;
};

}  // namespace

TEST_F(StageViewTest, DrawsTheStageScaledBetweenBlackBars) {
    box({0, 0, 480, 800});
    view_.resize(480, 400);  // half size, bars of 120 left and right
    QImage shot = view_.grab().toImage();
    ASSERT_EQ(shot.size(), QSize(480, 400) * view_.devicePixelRatioF());
    const double dpr = view_.devicePixelRatioF();
    EXPECT_EQ(shot.pixel(int(60 * dpr), int(200 * dpr)) & 0xFFFFFF, 0u);
    EXPECT_EQ(shot.pixel(int(240 * dpr), int(200 * dpr)) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(shot.pixel(int(420 * dpr), int(200 * dpr)) & 0xFFFFFF, 0u);
}

TEST_F(StageViewTest, PressesLandOnTheCanvasPointUnderThePointer) {
    auto target = box({100, 100, 50, 50});
    int clicks = 0;
    subs_ += target->addEventListener(rt::ev::Click, [&](rt::Event& e) {
        ++clicks;
        EXPECT_NEAR(e.stageX, 125, 1e-9);
        EXPECT_NEAR(e.stageY, 125, 1e-9);
    });
    click({240 + 125, 125});
    EXPECT_EQ(clicks, 1);
    click({125, 125});  // on the bar: the same window coordinates miss the box
    EXPECT_EQ(clicks, 1);
}

TEST_F(StageViewTest, WheelAndTouchpadScrollWhatLiesUnderThePointer) {
    view_.resize(1920, 1600);  // twice the canvas: a touchpad's 40 pixels are 20 units
    auto target = box({100, 100, 50, 50});
    std::vector<double> deltas;
    subs_ += target->addEventListener(rt::ev::Wheel, [&](rt::Event& e) { deltas.push_back(e.delta); });
    struct Case {
        QPoint pixels, angle;
    } cases[] = {
        {{}, {0, 120}},     // one notch away from the user: the content moves down
        {{}, {0, -240}},    // two notches towards the user
        {{0, 40}, {0, 0}},  // a touchpad's fingers
        {{}, {120, 0}},     // sideways only: nothing
    };
    for (const auto& c : cases) {
        QPointF at(480 + 250, 250);
        QWheelEvent e(at, view_.mapToGlobal(at), c.pixels, c.angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
        QApplication::sendEvent(&view_, &e);
    }
    EXPECT_EQ(deltas, (std::vector<double>{kWheelNotchUnits, -2 * kWheelNotchUnits, 20}));
}

TEST_F(StageViewTest, APressAndAReleaseComeAfterAFrameAtTheirTime) {
    // A list held still and then let go must not glide on with the speed of the last
    // move: the frame before the release brings its samples and the clock up to date.
    auto target = box({100, 100, 50, 50});
    std::vector<std::string> seen;
    subs_ += time_.stage.addEventListener(rt::ev::EnterFrame, [&](rt::Event&) { seen.push_back("frame"); });
    subs_ += target->addEventListener(rt::ev::PointerDown, [&](rt::Event&) { seen.push_back("down"); });
    subs_ += target->addEventListener(rt::ev::PointerUp, [&](rt::Event&) { seen.push_back("up"); });
    click({240 + 125, 125});
    EXPECT_EQ(seen, (std::vector<std::string>{"frame", "down", "frame", "up"}));
}

TEST_F(StageViewTest, LosingTheWindowFocusEndsThePress) {
    auto target = box({100, 100, 50, 50});
    int clicks = 0, ends = 0;
    subs_ += target->addEventListener(rt::ev::Click, [&](rt::Event&) { ++clicks; });
    subs_ += time_.stage.addEventListener(rt::ev::PointerEnd, [&](rt::Event&) { ++ends; });
    mouse(QEvent::MouseButtonPress, {240 + 125, 125});
    QEvent change(QEvent::ActivationChange);
    QApplication::sendEvent(&view_, &change);  // the view is not the active window
    EXPECT_EQ(ends, 1);
    mouse(QEvent::MouseButtonRelease, {240 + 125, 125});
    EXPECT_EQ(clicks, 0);  // the release that may still come is no click
}

TEST_F(StageViewTest, KeysReachTheStageAsTheAppKnowsThem) {
    std::vector<int> codes;
    subs_ += time_.stage.addEventListener(rt::ev::KeyDown, [&](rt::Event& e) { codes.push_back(e.keyCode); });
    key(Qt::Key_Escape);
    key(Qt::Key_PageUp);
    key(Qt::Key_A, "a");
    EXPECT_EQ(codes, (std::vector<int>{rt::kBackKey, Qt::Key_A}));
}

TEST_F(StageViewTest, TypingBackspaceAndPasteEditTheFocusedField) {
    auto field = std::make_shared<rt::InputField>();
    field->setRestrict("0-9.");
    time_.stage.addChild(field);
    time_.stage.setFocus(field);
    key(Qt::Key_1, "1");
    key(Qt::Key_A, "a");  // filtered by the field
    key(Qt::Key_2, "2");
    key(Qt::Key_Backspace, "\b");
    QApplication::clipboard()->setText(".75");
    key(Qt::Key_V, "\x16", Qt::ControlModifier);
    EXPECT_EQ(field->text(), "1.75");
}

TEST_F(StageViewTest, AFocusedFieldAsksTheInputMethodForItsKeyboard) {
    QtInputMethod keyboard(view_);
    time_.stage.setInputMethod(&keyboard);
    auto field = std::make_shared<rt::InputField>();
    field->setPosition(100, 100);  // 200 x 40
    field->setInputHint(rt::InputHint::Digits);
    time_.stage.addChild(field);
    const QWidget& window = view_;  // as the input method asks it

    click({240 + 150, 120});
    EXPECT_EQ(view_.inputMethodHints(), Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText);
    EXPECT_TRUE(window.inputMethodQuery(Qt::ImEnabled).toBool());
    EXPECT_EQ(window.inputMethodQuery(Qt::ImCursorRectangle).toRect(), QRect(340, 100, 200, 40));
    key(Qt::Key_5, "5");
    key(Qt::Key_Home);
    key(Qt::Key_Delete, "\x7f");
    EXPECT_EQ(field->text(), "");

    click({240 + 150, 400});  // beside the field: no input wanted any more
    EXPECT_FALSE(window.inputMethodQuery(Qt::ImEnabled).toBool());
    EXPECT_EQ(QtInputMethod::hintsFor(rt::InputHint::Decimal), Qt::ImhFormattedNumbersOnly | Qt::ImhNoPredictiveText);
    EXPECT_EQ(QtInputMethod::hintsFor(rt::InputHint::Text), Qt::ImhNone);
    time_.stage.setInputMethod(nullptr);
}

TEST_F(StageViewTest, ClosingAsksTheAppThroughTheBackKey) {
    bool appTakesIt = true;
    int asked = 0;
    subs_ += time_.stage.addEventListener(rt::ev::KeyDown, [&](rt::Event& e) {
        if (e.keyCode != rt::kBackKey) return;
        ++asked;
        if (appTakesIt) e.preventDefault();
    });
    struct Case {
        bool closeAsBack, appTakesIt, closes;
        int asked;
    } cases[] = {
        {false, true, true, 0},  // automatic exit: the window just closes
        {true, true, false, 1},  // the app shows its exit question instead
        {true, false, true, 1},  // the app lets it go
    };
    for (const Case& c : cases) {
        asked = 0;
        appTakesIt = c.appTakesIt;
        view_.setCloseAsBackKey(c.closeAsBack);
        QCloseEvent e;
        QApplication::sendEvent(&view_, &e);
        EXPECT_EQ(e.isAccepted(), c.closes);
        EXPECT_EQ(asked, c.asked);
    }
}

// The event loop as exec() runs it, until `done`: what is posted is delivered, the frame is
// planned as the loop goes idle, and the loop waits for the planned frame. It stops early
// when the window sleeps with no frame planned (waiting would never end).
bool loopUntil(const StageView& view, const std::function<bool()>& done) {
    for (int i = 0; i < 1000 && !done(); ++i) {
        QCoreApplication::processEvents();
        emit QAbstractEventDispatcher::instance()->aboutToBlock();
        if (view.nextFrame() == FramePlan::kNever) break;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return done();
}

// Frames on demand: a per-frame listener and an endless blink on a hidden object keep no
// frames coming; a queued call (how an answer or a position arrives) brings one frame, a
// shown blink brings them at the display rate.
TEST_F(StageViewTest, FramesRunOnlyAfterSomethingHappenedOrWhileAShownAnimationRuns) {
    int frames = 0;
    subs_ += time_.stage.addEventListener(rt::ev::EnterFrame, [&](rt::Event&) { ++frames; });
    auto blinking = box({0, 0, 10, 10});
    blinking->setVisible(false);
    rt::TweenVars blink;
    blink.alpha = 0;
    blink.repeat = -1;
    blink.yoyo = true;
    time_.stage.clock().tweens().to(blinking, 1, blink);

    ASSERT_TRUE(loopUntil(view_, [&] { return frames > 0; }));
    loopUntil(view_, [] { return false; });
    EXPECT_EQ(view_.nextFrame(), FramePlan::kNever) << "nothing happened: asleep";
    const int asleep = frames;

    QObject answer;
    QMetaObject::invokeMethod(&answer, [] {}, Qt::QueuedConnection);
    EXPECT_TRUE(loopUntil(view_, [&] { return frames > asleep; })) << "an answer brings a frame";
    loopUntil(view_, [] { return false; });
    EXPECT_EQ(view_.nextFrame(), FramePlan::kNever) << "asleep again";

    blinking->setVisible(true);
    const int shown = frames;
    QMetaObject::invokeMethod(&answer, [] {}, Qt::QueuedConnection);
    EXPECT_TRUE(loopUntil(view_, [&] { return frames > shown + 3; })) << "a shown blink is an animation";
}
