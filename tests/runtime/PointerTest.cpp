/*
 * Feeds presses, moves, keys and pastes straight into a stage and checks which object receives
 * them. A hit test picks the frontmost object that accepts the point; the resulting events start
 * at that object and bubble, so listeners on the button or the stage see them too. Dragging and
 * keyboard focus build on the same pointer calls, each beginning with a press. Every test has its
 * own stage, and coordinates passed to it are stage coordinates, whereas child positions are
 * relative to the parent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/TreeHelpers.hpp"
#include "support/VirtualTime.hpp"
#include "runtime/Graphics.hpp"
#include "runtime/Text.hpp"

namespace {

using rt::Container;
using rt::Shape;

// The rectangle is drawn in the shape's own coordinates and its position stays at the origin, so a
// box added directly to the stage covers exactly r.
std::shared_ptr<Shape> box(const std::string& name, rt::Rect r) {
    auto s = std::make_shared<Shape>();
    s->setName(name);
    s->fillRect(r, 0x202020);
    return s;
}

// An empty hit test result is reported as "<stage>", meaning that no object took the point.
std::string nameAt(const rt::Stage& s, rt::Point p) {
    auto h = s.hitTest(p);
    return h ? h->name() : "<stage>";
}

// A text button as the app builds them: a dark panel with a label over it.
struct ButtonFixture : ::testing::Test {
    support::VirtualTime vt;
    std::shared_ptr<Container> button = std::make_shared<Container>();
    std::shared_ptr<Shape> panel = box("panel", {0, 0, 160, 50});
    std::shared_ptr<rt::Label> label = std::make_shared<rt::Label>();
    void SetUp() override {
        button->setName("button");
        label->setName("label");
        label->setText("OK");
        label->setFieldWidth(160);
        // With y set to 5 below, the label covers 5 to 50 within the button, or 305 to 350 on the
        // stage. The points {180, 330} and {110, 310} lie in both label and panel.
        label->setFieldHeight(45);
        label->setY(5);
        button->addChild(panel);
        // Added after the panel, the label lies in front of it and wins the hit test while it is
        // mouse enabled.
        button->addChild(label);
        button->setPosition(100, 300);
        vt.stage.addChild(button);
    }
};

TEST_F(ButtonFixture, PressOnAPointerTransparentLabelIsTakenByWhatLiesBeneath) {
    EXPECT_EQ(nameAt(vt.stage, {180, 330}), "label");
    label->setMouseEnabled(false);
    EXPECT_EQ(nameAt(vt.stage, {180, 330}), "panel");

    std::vector<std::string> log;
    // The listener sits on the button but logs the target, so "panel" shows both who was hit and
    // that the click bubbled.
    button->addEventListener(rt::ev::Click,
                             [&](rt::Event& e) { log.push_back(static_cast<rt::DisplayObject*>(e.target)->name()); });
    EXPECT_TRUE(support::click(vt.stage, *label));
    EXPECT_EQ(log, (std::vector<std::string>{"panel"}));
}

TEST_F(ButtonFixture, HitTestSkipsHiddenClippedAndClosedContainers) {
    label->setMouseEnabled(false);
    // Within the button this is (10, 10). The clip starting at x 50 leaves it out, and the 20 by
    // 20 clip contains it.
    const rt::Point inside{110, 310};
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* expected;
    };
    const Case cases[] = {
        {"as built", [] {}, "panel"},
        {"button hidden", [&] { button->setVisible(false); }, "<stage>"},
        {"children closed to presses", [&] { button->setMouseChildren(false); }, "button"},
        {"closed and not enabled",
         [&] {
             button->setMouseChildren(false);
             button->setMouseEnabled(false);
         },
         "<stage>"},
        {"clipped away",
         [&] {
             button->setClip({50, 0, 110, 50});
         },
         "<stage>"},
        {"clip keeps it",
         [&] {
             button->setClip({0, 0, 20, 20});
         },
         "panel"},
        {"transparent still takes presses", [&] { button->setAlpha(0); }, "panel"},
        {"covered by a later sibling",
         [&] {
             vt.stage.addChild(box("cover", {0, 0, 480, 800}));
         },
         "cover"},
    };
    for (const auto& c : cases) {
        // All cases work on one fixture, so each change has to be undone below before the next
        // case. A button left hidden, for example, would turn the later "panel" results into
        // "<stage>".
        c.change();
        EXPECT_EQ(nameAt(vt.stage, inside), c.expected) << c.what;
        // back to the fixture's state
        button->setVisible(true);
        button->setMouseChildren(true);
        button->setMouseEnabled(true);
        button->setClip({});
        button->setAlpha(1);
        // The button is child 0, so a second child can only be the cover. The cases without a
        // cover skip the removal.
        if (vt.stage.numChildren() > 1) vt.stage.removeChildAt(1);
    }
}

TEST_F(ButtonFixture, DownUpAndClickBubbleAndClickNeedsTheSameObject) {
    label->setMouseEnabled(false);
    auto other = box("other", {0, 0, 50, 50});
    vt.stage.addChild(other);
    std::vector<std::string> log;
    for (auto type : {rt::ev::PointerDown, rt::ev::PointerUp, rt::ev::Click})
        vt.stage.addEventListener(type, [&log, type](rt::Event& e) {
            // The target is held as a plain dispatcher pointer, so the cast finds out whether it
            // has a name; anything that is no display object is logged as "?".
            auto* t = dynamic_cast<rt::DisplayObject*>(e.target);
            log.push_back(std::string(type) + ":" + (t ? t->name() : "?"));
        });
    vt.stage.pointerDown({110, 310});
    vt.stage.pointerUp({110, 310});
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown:panel", "mouseUp:panel", "click:panel"}));
    log.clear();
    vt.stage.pointerDown({110, 310});
    vt.stage.pointerUp({10, 10});  // released on another object: no click
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown:panel", "mouseUp:other"}));
}

TEST_F(ButtonFixture, OverAndOutPerObjectEnteredAndLeft) {
    label->setMouseEnabled(false);
    std::vector<std::string> log;
    // The casts give both pointers one type, which the braced list needs in order to be deduced.
    for (rt::DisplayObject* o :
         {static_cast<rt::DisplayObject*>(button.get()), static_cast<rt::DisplayObject*>(panel.get())})
        for (auto type : {rt::ev::PointerOver, rt::ev::PointerOut})
            o->addEventListener(type,
                                [&log, o, type](rt::Event&) { log.push_back(std::string(type) + ":" + o->name()); });
    // Starts outside the button, so the next move is an entry. Entering is reported from the outer
    // object inwards, leaving from the inner one outwards.
    vt.stage.pointerMove({10, 10});
    vt.stage.pointerMove({110, 310});
    vt.stage.pointerMove({120, 320});  // still inside: nothing new
    vt.stage.pointerMove({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"rollOver:button", "rollOver:panel", "rollOut:panel", "rollOut:button"}));
}

TEST(Pointer, DragFollowsThePointerWithinItsRectangle) {
    support::VirtualTime vt;
    auto holder = std::make_shared<Container>();
    holder->setPosition(10, 60);
    auto content = box("content", {0, 0, 460, 2000});
    holder->addChild(content);
    vt.stage.addChild(holder);

    vt.stage.pointerDown({200, 300});
    // The rectangle limits the content's position inside holder, not on the stage. Width 0 pins x
    // to 0, and y may run from -2000 to 0.
    content->startDrag({0, -2000, 0, 2000});
    vt.stage.pointerMove({250, 200});  // sideways movement is ignored; 100 up
    EXPECT_DOUBLE_EQ(content->x(), 0);
    EXPECT_DOUBLE_EQ(content->y(), -100);
    vt.stage.pointerMove({250, 500});  // pulled down past the top: held at 0
    EXPECT_DOUBLE_EQ(content->y(), 0);
    // Measured from the press at y 300 this would be -5300, so the lower bound of -2000 applies.
    vt.stage.pointerMove({250, -5000});
    EXPECT_DOUBLE_EQ(content->y(), -2000);
    content->stopDrag();
    vt.stage.pointerMove({250, 300});
    EXPECT_DOUBLE_EQ(content->y(), -2000);
}

TEST(Pointer, PressFocusesAFieldAndPressElsewhereClearsIt) {
    support::VirtualTime vt;
    auto field = std::make_shared<rt::InputField>();
    field->setFieldSize(200, 60);
    field->setPosition(0, 100);
    vt.stage.addChild(field);
    vt.stage.addChild(box("pad", {0, 400, 100, 100}));
    EXPECT_TRUE(support::click(vt.stage, *field));
    EXPECT_TRUE(field->focused());
    vt.stage.keyDown('4', "4");
    // The paste goes in behind the typed "4", giving "42.5".
    vt.stage.paste("2.5");
    EXPECT_EQ(field->text(), "42.5");
    vt.stage.pointerDown({50, 450});
    EXPECT_FALSE(field->focused());
    vt.stage.keyDown('1', "1");
    EXPECT_EQ(field->text(), "42.5");

    // A field that leaves the stage loses the focus.
    vt.stage.setFocus(field);
    vt.stage.removeChild(field.get());
    EXPECT_EQ(vt.stage.focus(), nullptr);
}

TEST(Pointer, BackKeyReachesTheStageAndCanBePrevented) {
    support::VirtualTime vt;
    std::vector<int> codes;
    auto c = vt.stage.addEventListener(rt::ev::KeyDown, [&](rt::Event& e) {
        codes.push_back(e.keyCode);
        if (e.keyCode == rt::kBackKey) e.preventDefault();
    });
    // The result is false because the listener prevented the default for this key; 'A' goes
    // through the same listener and returns true.
    EXPECT_FALSE(vt.stage.keyDown(rt::kBackKey));
    EXPECT_TRUE(vt.stage.keyDown('A', "A"));
    EXPECT_EQ(codes, (std::vector<int>{rt::kBackKey, 'A'}));
}

TEST(Pointer, PressThatDiscardsTheTargetsScreen) {
    // A row's listener drops the whole screen during the press (ASan watches).
    support::VirtualTime vt;
    auto screen = std::make_shared<Container>();
    auto row = box("row", {0, 0, 480, 100});
    screen->addChild(row);
    vt.stage.addChild(screen);
    int screenSaw = 0;
    row->addEventListener(rt::ev::PointerDown, [&](rt::Event&) {
        vt.stage.removeChildren();
        // The tree has already let go of the screen, so this drops the screen along with its hold
        // on row. The reset of row then gives up the test's last reference while row's own
        // listener is running.
        screen.reset();
        row.reset();
    });
    // Counts calls on the stage itself. The expected 1 means the press still bubbled up to it
    // although the row was taken out of the tree on the way.
    vt.stage.addEventListener(rt::ev::PointerDown, [&](rt::Event&) { ++screenSaw; });
    vt.stage.pointerDown({10, 10});
    // The pressed object has left the stage by now, so the release has to cope without it.
    vt.stage.pointerUp({10, 10});
    EXPECT_EQ(screenSaw, 1);
    EXPECT_EQ(vt.stage.numChildren(), 0u);
}

}  // namespace
