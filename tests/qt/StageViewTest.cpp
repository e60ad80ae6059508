// The window around the stage: letterboxed drawing, pointer and keys at the right place,
// closing offered to the app as the back key.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/qt/window/QtInputMethod.hpp"
#include "platform/qt/window/QtTextEngine.hpp"
#include "platform/qt/window/StageView.hpp"
#include "platform/qt/window/WheelMap.hpp"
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

// The desktop's editing keys and a double click, as every text field has them.
TEST_F(StageViewTest, ShortcutsAndADoubleClickSelectCopyCutAndUndo) {
    auto field = std::make_shared<rt::InputField>();
    field->setFieldSize(480, 60);
    time_.stage.addChild(field);
    time_.stage.setFocus(field);
    field->setText("Anna Berg");
    key(Qt::Key_Left, {}, Qt::ShiftModifier);
    key(Qt::Key_Left, {}, Qt::ShiftModifier);
    EXPECT_EQ(field->selectedText(), "rg");
    key(Qt::Key_C, "\x03", Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "rg");
    key(Qt::Key_A, "\x01", Qt::ControlModifier);
    EXPECT_EQ(field->selectedText(), "Anna Berg");
    key(Qt::Key_X, "\x18", Qt::ControlModifier);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Anna Berg");
    key(Qt::Key_Z, "\x1a", Qt::ControlModifier);
    EXPECT_EQ(field->text(), "Anna Berg");

    // A double click on "Anna" (the field starts at the canvas's left edge, x 240).
    field->setCaret(field->text().size());
    const QPointF onAnna(240 + 20, 30);
    click(onAnna);
    mouse(QEvent::MouseButtonDblClick, onAnna);
    mouse(QEvent::MouseButtonRelease, onAnna);
    EXPECT_EQ(field->selectedText(), "Anna");
    key(Qt::Key_E, "E");  // typing replaces the selection
    EXPECT_EQ(field->text(), "E Berg");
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
    QMetaObject::invokeMethod(
        &answer, [] {}, Qt::QueuedConnection);
    EXPECT_TRUE(loopUntil(view_, [&] { return frames > asleep; })) << "an answer brings a frame";
    loopUntil(view_, [] { return false; });
    EXPECT_EQ(view_.nextFrame(), FramePlan::kNever) << "asleep again";

    blinking->setVisible(true);
    const int shown = frames;
    QMetaObject::invokeMethod(
        &answer, [] {}, Qt::QueuedConnection);
    EXPECT_TRUE(loopUntil(view_, [&] { return frames > shown + 3; })) << "a shown blink is an animation";
}

namespace {

// Every paint the window gets: its region, the stage revision it draws, and a mark
// the test sets.
class PaintLog : public QObject {
public:
    PaintLog(QWidget& w, const rt::Stage& s) : w_(w), s_(s) { w.installEventFilter(this); }
    ~PaintLog() override { w_.removeEventFilter(this); }
    struct Paint {
        QRegion region;
        std::uint64_t revision;
        bool marked;
    };
    std::vector<Paint> paints;
    bool mark = false;
    bool upToDate() const { return !paints.empty() && paints.back().revision == s_.revision(); }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) paints.push_back({static_cast<QPaintEvent*>(e)->region(), s_.revision(), mark});
        return false;
    }

private:
    QWidget& w_;
    const rt::Stage& s_;
};

// A window showing a background, a label and the 30 x 30 indicator at (5, 5) blinking
// endlessly, painted a few times already with nothing but the blink going on.
class BlinkRepaintTest : public StageViewTest {
protected:
    void SetUp() override {
        StageViewTest::SetUp();
        box({0, 0, 480, 800})->fillRect({0, 0, 480, 800}, 0x336699);
        label_ = std::make_shared<rt::Label>();
        label_->setPosition(10, 20);
        label_->setText("12:00");
        time_.stage.addChild(label_);
        indicator_ = box({0, 0, 30, 30});
        indicator_->setPosition(5, 5);
        rt::TweenVars blink;
        blink.alpha = 0;
        blink.repeat = -1;
        blink.yoyo = true;
        blink.ease = rt::Ease::Linear;
        time_.stage.clock().tweens().to(indicator_, 1, blink);
        subs_ += time_.stage.addEventListener(rt::ev::EnterFrame, [this](rt::Event&) { ++frames_; });
        view_.show();
        settleToBlink();
    }
    // Runs until three paints in a row came with nothing but the blink asking for frames.
    void settleToBlink() {
        const int start = frames_;
        ASSERT_TRUE(loopUntil(view_, [&] { return frames_ > start + 3; }));
        log_.paints.clear();
        ASSERT_TRUE(loopUntil(view_, [&] { return log_.paints.size() >= 3; }));
    }
    // The indicator's place on the window (bars of 240 on the left) and 2 pixels around it.
    static QRegion indicatorArea() { return QRegion(240 + 5 - 2, 5 - 2, 30 + 4, 30 + 4); }
    // Where an object's drawing lies on the window, and a few pixels around it.
    static QRegion windowArea(const rt::DisplayObject& o) {
        const rt::Rect r = o.drawnArea();
        return QRect(QRectF(240 + r.x, r.y, r.w, r.h).toAlignedRect()).adjusted(-3, -3, 3, 3);
    }

    std::shared_ptr<rt::Label> label_;
    std::shared_ptr<rt::Shape> indicator_;
    int frames_ = 0;
    PaintLog log_{view_, time_.stage};
};

}  // namespace

TEST_F(BlinkRepaintTest, ABlinkAloneRepaintsOnlyTheIndicator) {
    for (const auto& p : log_.paints) EXPECT_EQ(p.region, indicatorArea());
}

// Whatever asks for a frame, it repaints what changed in it: the indicator, and the label
// or the moving box where they changed. A case notes when its change happened; the paint
// after the next frame's tick is marked.
TEST_F(BlinkRepaintTest, AFrameRepaintsWhatChangedInItWhateverAskedForIt) {
    bool happened = false, tickArmed = false;
    rt::Timer second(time_.stage.clock(), 150, 1);
    subs_ += second.addEventListener(rt::ev::Timer, [&](rt::Event&) {
        label_->setText("12:01:11");
        happened = true;
    });
    subs_ += time_.stage.addEventListener(rt::ev::EnterFrame, [&](rt::Event&) {
        if (!std::exchange(tickArmed, false)) return;
        label_->setText("1");
        happened = true;
    });
    subs_ += time_.stage.addEventListener(rt::ev::EnterFrame, [&](rt::Event&) {
        if (happened) log_.mark = true;
    });
    auto other = box({0, 0, 20, 20});
    other->setPosition(300, 300);
    QObject receiver;
    label_->setPosition(100, 200);  // clear of the indicator: the two are repainted apart
    label_->setText("12:00:00");
    const QRegion labelArea = windowArea(*label_), otherPath(240 + 200 - 3, 300 - 3, 120 + 6, 20 + 6);
    struct Case {
        const char* what;
        std::function<void()> start;
        QRegion changed;  // besides the indicator
    } cases[] = {
        {"a clock timer changes a label in the frame", [&] { second.start(); }, labelArea},
        {"an answer arrives and changes a label",
         [&] {
             QMetaObject::invokeMethod(
                 &receiver,
                 [&] {
                     label_->setText("12:02");
                     happened = true;
                 },
                 Qt::QueuedConnection);
         },
         labelArea},
        {"an answer arrives and changes nothing",
         [&] {
             QMetaObject::invokeMethod(
                 &receiver, [&] { happened = true; }, Qt::QueuedConnection);
         },
         {}},
        {"a tick listener changes a label", [&] { tickArmed = true; }, labelArea},
        {"a tween that ends starts",
         [&] {
             time_.stage.clock().tweens().to(other, 0.2, {.x = 200});
             happened = true;
         },
         otherPath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        label_->setText("12:00:00");
        happened = false;
        log_.mark = false;
        settleToBlink();
        c.start();
        auto marked = [&] {
            return std::find_if(log_.paints.begin(), log_.paints.end(), [](const auto& p) { return p.marked; });
        };
        ASSERT_TRUE(loopUntil(view_, [&] { return marked() != log_.paints.end(); }));
        const QRegion painted = marked()->region;
        EXPECT_TRUE((painted - indicatorArea() - c.changed).isEmpty()) << "no more than what changed";
        EXPECT_TRUE((painted & c.changed).isEmpty() == c.changed.isEmpty()) << "what changed";
        ASSERT_TRUE(loopUntil(view_, [&] { return !time_.stage.clock().tweens().isTweening(other.get()); }));
    }
}

// A frame that changes nothing on the screen paints nothing, whatever asked for it.
TEST_F(StageViewTest, AFrameThatChangesNothingShownPaintsNothing) {
    box({0, 0, 480, 800});
    auto hidden = box({10, 10, 30, 30});
    hidden->setVisible(false);
    int frames = 0;
    subs_ += time_.stage.addEventListener(rt::ev::EnterFrame, [&](rt::Event&) { ++frames; });
    PaintLog log(view_, time_.stage);
    view_.show();
    ASSERT_TRUE(loopUntil(view_, [&] { return !log.paints.empty(); }));
    loopUntil(view_, [] { return false; });
    log.paints.clear();
    QObject receiver;
    for (auto change : std::initializer_list<std::function<void()>>{
             [] {},                                      // an answer with nothing to show
             [&] { hidden->setX(200); },                 // a change nobody sees
             [&] { time_.stage.setFocus(nullptr); }}) {  // focus on nothing, again
        const int before = frames;
        QMetaObject::invokeMethod(&receiver, change, Qt::QueuedConnection);
        ASSERT_TRUE(loopUntil(view_, [&] { return frames > before; }));
        loopUntil(view_, [] { return false; });
    }
    EXPECT_TRUE(log.paints.empty());
}

// What a run of partial repaints leaves on the screen is what one whole paint of the same
// moment shows: the background, the label under the indicator, texts that grew, shrank and
// moved, and the edges included.
TEST_F(BlinkRepaintTest, PartialRepaintsLeaveWhatAWholePaintShows) {
    view_.resize(700, 1000);  // scaled by 1.25: edges fall inside pixels
    label_->setPosition(2, 12);
    indicator_->setPosition(5.3, 5.6);
    auto fare = std::make_shared<rt::Label>();
    fare->setDefaultTextFormat({.size = 60, .color = 0xFF0000, .bold = true, .align = rt::Align::Center});
    fare->setAutoSize(rt::AutoSize::Center);
    fare->setFieldWidth(300);  // the longest texts run past it
    fare->setPosition(90.4, 300.7);
    time_.stage.addChild(fare);
    settleToBlink();
    const char* const fares[] = {"2.80 Euro", "12.35 Euro", "7 Euro", "1234.56 Euro"};
    int changes = 0;
    rt::Timer changer(time_.stage.clock(), 130);
    subs_ += changer.addEventListener(rt::ev::Timer, [&](rt::Event&) {
        fare->setText(fares[changes % 4]);
        label_->setText(changes % 2 ? "12:00:01" : "9");
        label_->setX(2 + 0.37 * (changes % 3));
        ++changes;
    });
    changer.start();
    ASSERT_TRUE(loopUntil(view_, [&] { return changes >= 8 && log_.paints.size() >= 12; }));
    changer.stop();
    // The last frame's repaint may still be on its way.
    for (int i = 0; i < 50 && !log_.upToDate(); ++i) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_TRUE(log_.upToDate());
    for (const auto& p : log_.paints) ASSERT_TRUE(!(QRegion(view_.rect()) - p.region).isEmpty()) << "a partial paint";
    const QImage onScreen = view_.screen()->grabWindow(view_.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = view_.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(onScreen.size(), whole.size());
    int diff = 0;
    QRect where;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
            if (onScreen.pixel(x, y) != whole.pixel(x, y)) {
                ++diff;
                where |= QRect(x, y, 1, 1);
            }
    EXPECT_EQ(diff, 0) << "differing pixels within " << where.x() << "," << where.y() << " " << where.width() << "x"
                       << where.height();
}
