/*
 * Checks the display tree: which objects hear that they joined or left the stage, how containers
 * order and hand over children, and how sizes, redraw marks and the text dump follow from the
 * tree. The tests hold their objects by shared pointer, so an object outlives its removal and can
 * still be asked about its state. Tests that need a stage take it from a VirtualTime, which they
 * move on by calling advance. Revision and damage build up over time, so those tests first take a
 * baseline or drain what the set-up caused, then look at one change at a time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/VirtualTime.hpp"
#include "runtime/Graphics.hpp"
#include "runtime/Text.hpp"
#include "runtime/TreeDump.hpp"
#include "runtime/Tween.hpp"

namespace {

using rt::Container;

std::shared_ptr<Container> named(const std::string& n) {
    auto c = std::make_shared<Container>();
    c->setName(n);
    return c;
}

// Records every stage notice of the objects it watches.
struct NoticeLog {
    std::vector<std::string> lines;
    rt::Subscriptions subs;
    // The listeners capture this, so a log must stay at its address once it watches something:
    // don't copy or move it. The name is copied here, so a later rename does not show in the
    // lines.
    void watch(rt::DisplayObject& o) {
        auto n = o.name();
        subs += o.addEventListener(rt::ev::AddedToStage, [this, n](rt::Event&) { lines.push_back("+" + n); });
        subs += o.addEventListener(rt::ev::RemovedFromStage, [this, n](rt::Event&) { lines.push_back("-" + n); });
    }
};

TEST(StageTree, WholeSubtreeIsToldWhenItsParentJoinsLaterAndWhenItLeaves) {
    support::VirtualTime vt;
    auto screen = named("screen"), row = named("row");
    auto label = std::make_shared<rt::Label>();
    label->setName("label");
    row->addChild(label);
    screen->addChild(row);
    NoticeLog log;
    // The casts give the braced list one element type; Container and Label pointers mixed would
    // not compile in a range-for.
    for (rt::DisplayObject* o :
         {static_cast<rt::DisplayObject*>(screen.get()), static_cast<rt::DisplayObject*>(row.get()),
          static_cast<rt::DisplayObject*>(label.get())})
        log.watch(*o);

    EXPECT_FALSE(label->onStage());
    vt.stage.addChild(screen);
    // Parents are told before their children, on joining and on leaving alike, so the order of the
    // lines matters as much as their number.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"+screen", "+row", "+label"}));
    EXPECT_EQ(label->stage(), &vt.stage);

    log.lines.clear();
    vt.stage.removeChild(screen.get());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"-screen", "-row", "-label"}));
    EXPECT_FALSE(label->onStage());

    // Moving inside a tree that is off the stage tells nobody anything.
    log.lines.clear();
    auto other = named("other");
    other->addChild(row);
    EXPECT_TRUE(log.lines.empty());
}

TEST(StageTree, ChildrenAddedByAnAddedListenerAreToldOnce) {
    support::VirtualTime vt;
    auto screen = named("screen");
    auto late = named("late");
    int lateAdded = 0;
    late->addEventListener(rt::ev::AddedToStage, [&](rt::Event&) { ++lateAdded; });
    // When this runs, screen is already on the stage while the notice is still on its way down its
    // subtree. The new child could thus be told twice, by addChild and by that walk; the count of
    // 1 rules this out.
    screen->addEventListener(rt::ev::AddedToStage, [&](rt::Event&) { screen->addChild(late); });
    vt.stage.addChild(screen);
    EXPECT_EQ(lateAdded, 1);
    EXPECT_TRUE(late->onStage());
}

TEST(StageTree, ListenersThatMoveObjectsDuringNoticesLeaveAConsistentTree) {
    support::VirtualTime vt;
    auto a = named("a"), b = named("b"), child = named("child");
    a->addChild(child);
    vt.stage.addChild(b);
    NoticeLog log;
    log.watch(*child);
    // Leaving with its parent, the child moves itself to a container that stays shown.
    auto moved = child->addEventListener(rt::ev::RemovedFromStage, [&](rt::Event&) { b->addChild(child); });
    vt.stage.addChild(a);
    // Removing a gives "-child"; the listener then puts the child into b, which is on the stage,
    // and that gives the second "+child". The log subscribed before the moving listener, so its
    // "-child" comes first.
    vt.stage.removeChild(a.get());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"+child", "-child", "+child"}));
    EXPECT_EQ(child->parent(), b.get());
    EXPECT_EQ(child->stage(), &vt.stage);
    // Must go before the next part: there the child leaves b, and this listener would put it
    // straight back.
    moved.disconnect();

    // A parent's added listener takes a child off again before the child's turn: the
    // child, never shown, hears nothing of it (only of leaving b).
    log.lines.clear();
    // Takes the child out of b, which is shown, into a, which is not: the single "-child" expected
    // below.
    a->addChild(child);
    auto drop = a->addEventListener(rt::ev::AddedToStage, [&](rt::Event&) { a->removeChild(child.get()); });
    vt.stage.addChild(a);
    EXPECT_FALSE(child->onStage());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"-child"}));
}

TEST(StageTree, ContainerOperations) {
    auto c = std::make_shared<Container>();
    auto a = named("a"), b = named("b"), d = named("d");
    c->addChild(a);
    c->addChild(b);
    c->addChildAt(d, 0);
    c->addChildAt(named("e"), 99);  // past the end appends
    // Joins the one-letter names in child order. It reads c afresh on each call, so the same
    // lambda serves after every change.
    auto order = [&] {
        std::string s;
        for (std::size_t i = 0; i < c->numChildren(); ++i) s += c->childAt(i)->name();
        return s;
    };
    // a and b are appended, d goes in at 0 and gives "dab", then e lands at the end.
    EXPECT_EQ(order(), "dabe");
    // The index counts after b has left its old place: "dabe" without b is "dae", and b in front
    // gives "bdae".
    c->addChildAt(b, 0);  // re-adding moves
    EXPECT_EQ(order(), "bdae");
    EXPECT_EQ(c->indexOf(a.get()), 2);
    EXPECT_EQ(c->removeChildAt(0), b);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(c->removeChild(b.get()), nullptr);  // no longer a child
    EXPECT_EQ(c->removeChildAt(7), nullptr);
    EXPECT_EQ(c->childByName("e")->name(), "e");
    EXPECT_EQ(order(), "dae");

    auto inner = named("inner");
    a->addChild(inner);
    EXPECT_TRUE(c->contains(inner.get()));
    // contains looks through all levels below and counts the container itself, which is the test
    // needed to refuse a cycle.
    EXPECT_TRUE(c->contains(c.get()));
    EXPECT_FALSE(a->contains(d.get()));

    // Another parent takes the child away.
    auto other = named("other");
    other->addChild(d);
    EXPECT_EQ(c->indexOf(d.get()), -1);
    EXPECT_EQ(d->parent(), other.get());

    // A container cannot be put inside itself or its own children.
    inner->addChild(c);
    a->addChild(a);
    // The refused calls must also leave the old links alone: c stays without a parent, and a stays
    // in c with inner as its one child.
    EXPECT_EQ(c->parent(), nullptr);
    EXPECT_EQ(a->parent(), c.get());
    EXPECT_EQ(a->numChildren(), 1u);
}

TEST(StageTree, BoundsAndSizeInParentCoordinates) {
    auto panel = std::make_shared<rt::Shape>();
    panel->fillRect({0, 0, 480, 800}, 0x000000);
    panel->setPosition(10, 20);
    // Width and height are set through the scale: 160 over a drawn width of 480 gives a third. The
    // fill itself stays 480 by 800.
    panel->setWidth(160);
    panel->setHeight(50);
    EXPECT_DOUBLE_EQ(panel->scaleX(), 160.0 / 480);
    EXPECT_DOUBLE_EQ(panel->scaleY(), 50.0 / 800);
    rt::Rect b = panel->boundsInParent();
    EXPECT_DOUBLE_EQ(b.x, 10);
    EXPECT_DOUBLE_EQ(b.y, 20);
    EXPECT_DOUBLE_EQ(b.w, 160);
    EXPECT_DOUBLE_EQ(b.h, 50);

    auto holder = std::make_shared<Container>();
    holder->setPosition(100, 100);
    holder->setScale(2);
    holder->addChild(panel);
    // With a null target the bounds are in the outermost coordinates: x is 100 + 2 * 10 = 120 and
    // the width 2 * 160 = 320.
    rt::Rect g = panel->boundsIn(nullptr);
    EXPECT_DOUBLE_EQ(g.x, 120);
    EXPECT_DOUBLE_EQ(g.w, 320);
    EXPECT_DOUBLE_EQ(holder->width(), 320);

    // A clip cuts the container's size; hidden children do not count.
    holder->setClip({0, 0, 50, 30});
    EXPECT_DOUBLE_EQ(holder->width(), 80);   // (50 - 10) * 2
    EXPECT_DOUBLE_EQ(holder->height(), 20);  // (30 - 20) * 2
    panel->setVisible(false);
    EXPECT_DOUBLE_EQ(holder->width(), 0);

    // Rotation by 90 degrees (clockwise) swaps the sides.
    auto r = std::make_shared<rt::Shape>();
    r->fillRect({0, 0, 100, 10}, 0);
    r->setRotation(90);
    EXPECT_NEAR(r->width(), 10, 1e-9);
    EXPECT_NEAR(r->height(), 100, 1e-9);
    // The turn is about the object's origin, so the side that ran down from 0 to 10 now runs left
    // from 0 to -10.
    EXPECT_NEAR(r->boundsInParent().x, -10, 1e-9);
}

TEST(StageTree, RevisionMovesOnlyWithVisibleChanges) {
    support::VirtualTime vt;
    auto box = std::make_shared<rt::Shape>();
    box->fillRect({0, 0, 10, 10}, 0xFF0000);
    auto offStage = std::make_shared<rt::Label>();
    // A hidden branch: a blinking picture in it must not make every frame a redraw.
    auto hiddenHolder = std::make_shared<rt::Container>();
    auto blinking = std::make_shared<rt::Shape>();
    blinking->fillRect({0, 0, 10, 10}, 0x00FF00);
    hiddenHolder->addChild(blinking);
    hiddenHolder->setVisible(false);
    vt.stage.addChild(box);
    vt.stage.addChild(hiddenHolder);
    vt.advance(100);
    // Baseline for the block below, where no step may move the revision: values set to what they
    // already are, a label never added, and changes inside the hidden branch.
    auto r0 = vt.stage.revision();
    vt.clock.tweens().to(blinking, 1, {.alpha = 0, .repeat = -1, .yoyo = true});
    vt.advance(1000);  // idle frames, and the hidden blink
    box->setX(box->x());
    box->setAlpha(1);
    box->setY(std::nan(""));  // ignored: the object keeps its place
    offStage->setText("not shown");
    blinking->setX(30);
    EXPECT_EQ(vt.stage.revision(), r0);
    EXPECT_EQ(box->y(), 0);

    // The steps run in order and build on each other: the blink can count only once the step
    // before it has shown its holder, and box is hidden last because the earlier steps need it
    // visible.
    const std::vector<std::function<void()>> changes = {
        [&] { box->setX(5); },
        [&] { box->setAlpha(0.5); },
        [&] {
            box->setTint({0xFFFF00, 0.5});
        },
        [&] { vt.stage.addChild(std::make_shared<rt::Label>()); },
        [&] {
            vt.clock.tweens().to(box, 0.2, {.x = 100});
            vt.advance(50);
        },
        [&] { hiddenHolder->setVisible(true); },
        [&] { vt.advance(50); },  // the blink shows now
        [&] { box->setVisible(false); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        auto before = vt.stage.revision();
        changes[i]();
        EXPECT_GT(vt.stage.revision(), before) << "change " << i;
    }
}

// Damage: where each changed object was drawn before its change and where it is drawn
// after, cut by the clips above it; nothing for what is not drawn.
TEST(StageTree, DamageCoversWhereChangedObjectsWereAndAre) {
    struct Scene {
        // Declared first, so the stage is built before the objects and destroyed after them.
        support::VirtualTime vt;
        std::shared_ptr<rt::Shape> box = std::make_shared<rt::Shape>();
        std::shared_ptr<rt::Label> label = std::make_shared<rt::Label>();
        std::shared_ptr<Container> clipped = std::make_shared<Container>();
        std::shared_ptr<rt::Shape> row = std::make_shared<rt::Shape>();
        Scene() {
            box->fillRect({0, 0, 10, 10}, 0xFF0000);
            box->setPosition(100, 100);
            label->setPosition(10, 300);
            // 57.6 is 8 characters at 0.6 of size 12, and a line is 1.2 * 12 = 14.4 high; the case
            // with the shorter text expects that area.
            label->setFieldWidth(20);  // "12:00:00" is 57.6 wide: the text runs past the box
            label->setText("12:00:00");
            clipped->setPosition(0, 500);
            // On the stage this is the band from 500 to 550. The row, 40 high, moves from 500 to
            // 530 and would reach 570; old and new place together, cut by the clip, fill the band
            // exactly.
            clipped->setClip({0, 0, 480, 50});
            row->fillRect({0, 0, 480, 40}, 0x00FF00);
            clipped->addChild(row);
            for (auto o : std::initializer_list<std::shared_ptr<rt::DisplayObject>>{box, label, clipped})
                vt.stage.addChild(o);
            // Drains the damage of building the scene, so that a case sees its own change alone.
            vt.stage.takeDamage();
        }
    };
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        // Left empty, it means that no damage at all is expected.
        std::vector<rt::Rect> covered;  // each lies inside one damaged area
        // Leaves a small margin around the exact places, such as 99 to 111 for a box from 100 to
        // 110. For a move it spans both places, so one joined area passes as well as two.
        rt::Rect within;                // and every damaged area lies inside this
    } cases[] = {
        {"nothing changes", [](Scene& s) { s.box->setX(100); }, {}, {}},
        {"a move far away: both places",
         [](Scene& s) { s.box->setPosition(300, 100); },
         {{100, 100, 10, 10}, {300, 100, 10, 10}},
         {99, 99, 212, 12}},
        {"a shorter text: the longer one's place, past the field box",
         [](Scene& s) { s.label->setText("1"); },
         {{10, 300, 57.6, 14.4}},
         {5, 295, 70, 25}},
        {"hidden, and changed while hidden: where it was",
         [](Scene& s) {
             s.box->setVisible(false);
             // Must add no damage at 400, since the box is already hidden and was never drawn
             // there.
             s.box->setX(400);
         },
         {{100, 100, 10, 10}},
         {99, 99, 12, 12}},
        {"removed: where it was",
         [](Scene& s) {
             // The box is gone before damage is taken, so it was never drawn at 200, and that
             // place must not appear.
             s.box->setX(200);
             s.vt.stage.removeChild(s.box.get());
         },
         {{100, 100, 10, 10}},
         {99, 99, 12, 12}},
        {"a row moving inside a clip: the clipped part only",
         [](Scene& s) { s.row->setY(30); },
         {{0, 500, 480, 50}},
         {0, 500, 480, 50}},
        {"a transparent object changes nothing drawn",
         [](Scene& s) {
             s.box->setAlpha(0);
             // Takes the damage of the box fading out, which is real; what remains to check is the
             // move while it is transparent.
             s.vt.stage.takeDamage();
             s.box->setX(200);
         },
         {},
         {}},
    };
    // The tolerance absorbs rounding in sums such as x + w, which would otherwise fail areas that
    // share an edge.
    auto inside = [](const rt::Rect& in, const rt::Rect& out) {
        return in.x >= out.x - 1e-9 && in.y >= out.y - 1e-9 && in.right() <= out.right() + 1e-9 &&
               in.bottom() <= out.bottom() + 1e-9;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        c.change(scene);
        const std::vector<rt::Rect> damage = scene.vt.stage.takeDamage();
        if (c.covered.empty()) {
            EXPECT_TRUE(damage.empty());
        }
        for (const rt::Rect& want : c.covered)
            EXPECT_TRUE(std::any_of(damage.begin(), damage.end(), [&](const rt::Rect& d) { return inside(want, d); }))
                << want.x << "," << want.y;
        for (const rt::Rect& d : damage)
            EXPECT_TRUE(inside(d, c.within)) << d.x << "," << d.y << " " << d.w << "x" << d.h;
        // Taking the damage also clears it: a second call with no change between must give
        // nothing.
        EXPECT_TRUE(scene.vt.stage.takeDamage().empty()) << "taken once";
    }
}

// The dump prints this class's own name with the runtime class it derives from in brackets.
struct Fare_Screen : rt::Container {};  // a class of the app's kind, as a screen is

TEST(StageTree, DumpShowsClassesNamesPlacesAndTexts) {
    auto root = named("root");
    auto l = std::make_shared<rt::Label>();
    l->setName("title");
    l->setText("Fahrpreis");
    l->setPosition(5, 6);
    l->setAlpha(0.5);
    auto hidden = named("gone");
    hidden->setVisible(false);
    auto screen = std::make_shared<Fare_Screen>();
    screen->setY(-1799412.5);  // far down a long list
    // In doubles this sum is 0.30000000000000004, so the dump must print enough digits to tell it
    // from 0.3, and write the large y above without an exponent.
    screen->setX(0.1 + 0.2);
    root->addChild(l);
    root->addChild(hidden);
    root->addChild(screen);
    // Two blanks mark a level. The root is 100x100 because the label's default field is its only
    // child with a size: the extent counts, not the offset of 5,6. The screen was given no name,
    // so no quoted one follows its class.
    EXPECT_EQ(rt::dumpTree(*root),
              "Container \"root\" @0,0 100x100\n"
              "  Label \"title\" @5,6 100x100 alpha=0.5 text=\"Fahrpreis\"\n"
              "  Container \"gone\" @0,0 0x0 hidden\n"
              "  Fare_Screen(Container) @0.30000000000000004,-1799412.5 0x0\n");
}

}  // namespace
