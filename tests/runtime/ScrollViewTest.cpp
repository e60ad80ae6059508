// The drag-to-scroll view: drag bounds, the speed of a release, the glide and where it
// settles, presses during a glide, rebuilding, the wheel, and rows made only near the
// window.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Graphics.hpp"
#include "runtime/ScrollView.hpp"
#include "support/VirtualTime.hpp"

namespace {

// Rows of one height, each a filled panel named by its index, counting how many were made.
struct Rows : rt::RowSource {
    std::size_t n = 0;
    double height = 180;
    int made = 0;
    std::size_t rowCount() const override { return n; }
    double rowHeight(std::size_t) const override { return height; }
    std::shared_ptr<rt::DisplayObject> makeRow(std::size_t i) override {
        ++made;
        auto s = std::make_shared<rt::Shape>();
        s->fillRect({0, 0, 460, height}, 0x202020);
        s->setName(std::to_string(i));
        return s;
    }
};

struct ScrollViewTest : ::testing::Test {
    support::VirtualTime vt;
    std::shared_ptr<rt::ScrollView> view = std::make_shared<rt::ScrollView>(rt::Rect{10, 0, 460, 600});
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();

    // The list as the screens place it: 60 below the top of the canvas.
    void show(std::size_t n, double height = 180) {
        rows->n = n;
        rows->height = height;
        view->setY(60);
        vt.stage.addChild(view);
        view->setSource(rows);
    }
    double offset() const { return view->offset(); }
    // Press at a point of the window, drag by `dy` in `frames` frames of 16 ms, release.
    void flick(double dy, int frames, rt::Point at = {240, 400}) {
        vt.stage.pointerDown(at);
        for (int i = 1; i <= frames; ++i) {
            vt.stage.pointerMove({at.x, at.y + dy * i / frames});
            vt.advance(16);
        }
        vt.stage.pointerUp({at.x, at.y + dy});
    }
    void settle() {
        for (int i = 0; i < 2000 && view->state() != rt::ScrollView::State::Idle; ++i) vt.advance(16);
        ASSERT_EQ(view->state(), rt::ScrollView::State::Idle);
    }
};

TEST_F(ScrollViewTest, CountsAllRowsButMakesOnlyThoseNearTheWindow) {
    show(10000);
    EXPECT_DOUBLE_EQ(view->contentHeight(), 1'800'000);
    EXPECT_DOUBLE_EQ(view->content()->height(), 1'800'000);  // as measured from outside
    EXPECT_DOUBLE_EQ(view->overflow(), 1'799'400);
    EXPECT_DOUBLE_EQ(view->rowTop(5000), 900'000);
    // The window and half a window beyond it: rows 0..4 (0..900).
    EXPECT_EQ(view->madeRows().size(), 5u);
    EXPECT_EQ(view->madeRows().begin()->first, 0u);

    struct Case {
        double offset;
        std::size_t first, last;
    } cases[] = {
        {-900'000, 4998, 5004},    // row 5000 at the top: from 300 above to 300 below
        {-1'799'400, 9995, 9999},  // the end
        {0, 0, 4},
    };
    for (const auto& c : cases) {
        view->setOffset(c.offset);
        ASSERT_FALSE(view->madeRows().empty());
        EXPECT_EQ(view->madeRows().begin()->first, c.first) << c.offset;
        EXPECT_EQ(view->madeRows().rbegin()->first, c.last) << c.offset;
        // Every made row sits at its place and is a child of the content, in order.
        std::size_t k = 0;
        for (const auto& [i, row] : view->madeRows()) {
            EXPECT_DOUBLE_EQ(row->y(), view->rowTop(i));
            EXPECT_EQ(view->content()->childAt(k++), row);
        }
        EXPECT_EQ(view->content()->numChildren(), view->madeRows().size());
    }
}

TEST_F(ScrollViewTest, RowHeightsAreStackedInWholeUnits) {
    show(3, 180.7);
    EXPECT_DOUBLE_EQ(view->rowTop(1), 180);
    EXPECT_DOUBLE_EQ(view->contentHeight(), 540);
}

TEST_F(ScrollViewTest, DragIsBoundedBetweenMinusTheHeightAndZero) {
    show(2);  // 360 high, shorter than the window
    vt.stage.pointerDown({240, 200});
    vt.stage.pointerMove({300, 500});  // down and sideways: held at the top, x stays
    EXPECT_DOUBLE_EQ(offset(), 0);
    EXPECT_DOUBLE_EQ(view->content()->x(), 0);
    vt.stage.pointerMove({240, 100});
    EXPECT_DOUBLE_EQ(offset(), -100);
    vt.stage.pointerMove({240, -2000});
    EXPECT_DOUBLE_EQ(offset(), -360);  // its bottom at the window's top
    vt.advance(16);
    vt.stage.pointerUp({240, -2000});
    settle();
    EXPECT_DOUBLE_EQ(offset(), 0);  // short content always comes back to the top
}

TEST_F(ScrollViewTest, AQuickFlickStopsAtAnEndAtTheLatest) {
    show(20);  // 3600 high: the range is -3000..0
    struct Case {
        const char* what;
        double start, dy, end;
    } cases[] = {
        {"up: the last row's bottom at the window's bottom", 0, -400, -3000},
        {"down: the first row at the top", -1500, 600, 0},
    };
    for (const auto& c : cases) {
        view->setOffset(c.start);
        flick(c.dy, 2);
        double furthest = offset();
        while (view->state() != rt::ScrollView::State::Idle) {
            vt.advance(16);
            furthest = c.dy < 0 ? std::min(furthest, offset()) : std::max(furthest, offset());
        }
        EXPECT_DOUBLE_EQ(offset(), c.end) << c.what;
        // Past the end only within what the overshoot second allows.
        EXPECT_LE(std::abs(furthest - c.end), 200 * 1.0 * 1.0 / 2 + 1e-9) << c.what;
    }
}

TEST_F(ScrollViewTest, DraggedPastTheEndItSpringsBack) {
    show(20);
    view->setOffset(-3000);
    vt.stage.pointerDown({240, 500});
    vt.stage.pointerMove({240, 100});
    vt.advance(16);
    EXPECT_DOUBLE_EQ(offset(), -3400);  // possible while pressed
    vt.advance(16);                     // held still: no speed at release
    vt.stage.pointerUp({240, 100});
    settle();
    EXPECT_DOUBLE_EQ(offset(), -3000);
}

TEST_F(ScrollViewTest, ReleaseSpeedComesFromTheLastTwoSamples) {
    show(1000);
    view->setOffset(-10000);
    vt.stage.pointerDown({240, 400});
    vt.stage.pointerMove({240, 300});  // a quick start, then slower
    vt.advance(100);
    vt.stage.pointerMove({240, 290});
    vt.advance(20, 20);
    vt.stage.pointerMove({240, 270});
    vt.advance(20, 20);
    EXPECT_DOUBLE_EQ(view->previousSample().y, -10110);
    EXPECT_DOUBLE_EQ(view->latestSample().y, -10130);
    vt.stage.pointerUp({240, 270});
    settle();
    // 20 units over the last 20 ms: -1000 units/s against 200 units/s² stops 2500 on.
    EXPECT_NEAR(offset(), -10130 - 1000.0 * 1000.0 / 400.0, 1e-6);
}

// The content leaves the finger at the finger's speed and slows evenly: the first
// frames after the release move at the release speed, each slower than the one before
// by the same amount (the resistance, or more when the glide's longest time applies).
TEST_F(ScrollViewTest, AGlideStartsAtTheReleaseSpeedAndSlowsEvenly) {
    const struct {
        const char* what;
        double dy;       // dragged in four frames of 16 ms
        double slowing;  // units/s²
    } cases[] = {
        {"a slow flick: the shortest glide", -1, 15.625 / 0.25},
        {"a flick", -40, 200},
        {"a fast flick: the longest glide", -200, 3125.0 / 10},
        {"downwards", 40, 200},
    };
    show(1000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view->setOffset(-90000);
        flick(c.dy, 4);
        const double release = c.dy / 4 / 0.016;
        std::vector<double> speeds;
        double y = offset();
        for (int i = 0; i < 4; ++i) {
            vt.advance(16);
            speeds.push_back((offset() - y) / 0.016);
            y = offset();
        }
        // Over a frame the speed falls by slowing × 16 ms; its average is half of that below.
        EXPECT_NEAR(speeds[0], release - std::copysign(c.slowing * 0.008, release), 0.01 * std::abs(release));
        for (std::size_t i = 1; i < speeds.size(); ++i)
            EXPECT_NEAR(speeds[i - 1] - speeds[i], std::copysign(c.slowing * 0.016, release), 0.05 * c.slowing * 0.016);
        settle();
    }
}

TEST_F(ScrollViewTest, ReleasesWithoutASpeed) {
    struct Case {
        const char* what;
        double startOffset;
        bool move;  // moved without a frame in between: release in the press's millisecond
        double end;
    } cases[] = {
        {"press and release without movement stays", -700, false, -700},
        {"released outside the range returns to the nearer end", -3300, false, -3000},
        {"a move released in the same millisecond has no speed", -700, true, -800},
    };
    show(20);
    for (const auto& c : cases) {
        view->setOffset(c.startOffset);
        vt.stage.pointerDown({240, 200});
        if (c.move) vt.stage.pointerMove({240, 100});
        vt.stage.pointerUp({240, c.move ? 100.0 : 200.0});
        EXPECT_EQ(view->state(), rt::ScrollView::State::Gliding) << c.what;
        settle();
        EXPECT_DOUBLE_EQ(offset(), c.end) << c.what;
    }
}

TEST_F(ScrollViewTest, APressDuringAGlideStopsItWhereItIs) {
    show(1000);
    flick(-400, 2);
    vt.advance(300);
    ASSERT_EQ(view->state(), rt::ScrollView::State::Gliding);
    int clicks = 0;
    auto c = view->content()->addEventListener(rt::ev::Click, [&](rt::Event&) { ++clicks; });
    vt.stage.pointerDown({240, 400});
    const double here = offset();
    vt.advance(500);
    EXPECT_DOUBLE_EQ(offset(), here);
    EXPECT_EQ(view->state(), rt::ScrollView::State::Dragging);
    vt.stage.pointerUp({240, 400});
    EXPECT_EQ(clicks, 0);  // the tap only stopped the moving list
    settle();
    EXPECT_DOUBLE_EQ(offset(), here);
    // At rest a tap is a tap.
    vt.stage.pointerDown({240, 400});
    vt.stage.pointerUp({240, 400});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, ADragIsNoClickOnTheRowButASmallWobbleIs) {
    show(20);
    int clicks = 0;
    auto c = view->content()->addEventListener(rt::ev::Click, [&](rt::Event&) { ++clicks; });
    // The row moves with the pointer, so the release lands on the pressed row.
    flick(-100, 5);
    settle();
    EXPECT_EQ(clicks, 0);
    flick(-6, 2);
    settle();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, TheDragEndsWhereverThePressEnds) {
    show(20);
    struct Case {
        const char* what;
        std::function<void()> end;
    } cases[] = {
        {"released outside the window",
         [&] {
             vt.stage.pointerUp({240, 780});
         }},
        {"released outside the canvas",
         [&] {
             vt.stage.pointerUp({-50, 1200});
         }},
        {"the window loses focus", [&] { vt.stage.pointerCancel(); }},
    };
    for (const auto& c : cases) {
        view->setOffset(-1000);
        vt.stage.pointerDown({240, 400});
        vt.stage.pointerMove({240, 350});
        vt.advance(16);
        c.end();
        EXPECT_EQ(view->state(), rt::ScrollView::State::Gliding) << c.what;
        settle();
        const double rest = offset();
        vt.stage.pointerMove({240, 100});  // the content no longer follows
        vt.advance(16);
        EXPECT_DOUBLE_EQ(offset(), rest) << c.what;
    }
}

TEST_F(ScrollViewTest, RebuildKeepsTheOffsetUntilTheNextRelease) {
    show(20);
    view->setOffset(-3000);
    rows->n = 5;  // 900 high: the range is now -300..0
    view->rebuild();
    EXPECT_DOUBLE_EQ(offset(), -3000);
    // Nothing of the shorter content is left in the window: no row to press...
    vt.stage.pointerDown({240, 400});
    EXPECT_EQ(view->state(), rt::ScrollView::State::Idle);
    vt.stage.pointerUp({240, 400});
    // ... while a removal of one row leaves rows in view, and the release brings it back.
    rows->n = 20;
    view->rebuild();
    view->setOffset(-3000);
    rows->n = 19;
    view->rebuild();
    EXPECT_DOUBLE_EQ(offset(), -3000);
    EXPECT_EQ(view->madeRows().rbegin()->first, 18u);
    vt.stage.pointerDown({240, 100});
    vt.stage.pointerUp({240, 100});
    settle();
    EXPECT_DOUBLE_EQ(offset(), -2820);
}

TEST_F(ScrollViewTest, AnEmptyListCannotBeDragged) {
    show(0);
    EXPECT_DOUBLE_EQ(view->contentHeight(), 0);
    vt.stage.pointerDown({240, 300});
    vt.stage.pointerMove({240, 100});
    vt.advance(16);
    vt.stage.pointerUp({240, 100});
    EXPECT_EQ(view->state(), rt::ScrollView::State::Idle);
    EXPECT_DOUBLE_EQ(offset(), 0);
}

TEST_F(ScrollViewTest, TheWheelScrollsWithinTheRange) {
    show(20);
    struct Case {
        double delta, end;
    } cases[] = {{-90, -90}, {-5000, -3000}, {90, -2910}, {9000, 0}};
    for (const auto& c : cases) {
        vt.stage.wheel({240, 400}, c.delta);
        EXPECT_DOUBLE_EQ(offset(), c.end) << c.delta;
    }
    vt.stage.wheel({240, 700}, -90);  // below the window: not over the list
    EXPECT_DOUBLE_EQ(offset(), 0);
    // A turn during a glide takes over from it; during a drag it is ignored.
    flick(-300, 2);
    vt.advance(100);
    vt.stage.wheel({240, 400}, -90);
    EXPECT_EQ(view->state(), rt::ScrollView::State::Idle);
    const double here = offset();
    vt.stage.pointerDown({240, 400});
    vt.stage.wheel({240, 400}, -90);
    EXPECT_DOUBLE_EQ(offset(), here);
    vt.stage.pointerUp({240, 400});
}

TEST_F(ScrollViewTest, RowsAreMadeAndLetGoAsTheListGlides) {
    show(10000);
    const int before = rows->made;
    view->setOffset(-900'000);
    flick(-400, 2);
    settle();
    // Rows came and went on the way; never more than the window's reach held at once.
    EXPECT_GT(rows->made, before + 10);
    EXPECT_LE(view->madeRows().size(), 8u);
    EXPECT_LE(view->content()->numChildren(), 8u);
    auto shown = view->madeRows();
    ASSERT_FALSE(shown.empty());
    EXPECT_LE(view->rowTop(shown.begin()->first), -offset());
}

TEST_F(ScrollViewTest, LeavingTheDisplayEndsTheDragButNotTheGlide) {
    show(1000);
    vt.stage.pointerDown({240, 400});
    vt.stage.pointerMove({240, 300});
    vt.advance(16);
    view->removeFromParent();
    EXPECT_EQ(view->state(), rt::ScrollView::State::Idle);
    vt.stage.pointerUp({240, 300});
    EXPECT_EQ(view->state(), rt::ScrollView::State::Idle);

    vt.stage.addChild(view);
    flick(-400, 2);
    const double at = offset();
    view->removeFromParent();
    vt.advance(500);
    EXPECT_LT(offset(), at);  // the detached content goes on moving
}

}  // namespace
