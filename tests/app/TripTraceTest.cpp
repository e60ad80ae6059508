// Where each trip went: the fixes a trip keeps of its path (thinned, the odometer's counted
// points and the ends always), the trace named in its record, the details screen that draws
// it or says why it cannot, and its GPX handed out. Traces are read only when shown.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Main.hpp"
#include "MyGraphics/MyRouteDetails_buttonbar.hpp"
#include "MyGraphics/MySmallButton.hpp"
#include "MyGraphics/MyTaxi_buttonbar_unten.hpp"
#include "MyGraphics/MyTextButton.hpp"
#include "MyGraphics/MyTraceView.hpp"
#include "MyGraphics/MyCounter.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Overlays/Status_Screen.hpp"
#include "Screens/RouteDetails_Screen.hpp"
#include "Screens/Taximeter_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/TripTrace.hpp"
#include "myFields/MyTextfield.hpp"
#include "runtime/Graphics.hpp"
#include "ScreenFixture.hpp"
#include "support/AppHarness.hpp"
#include "support/NearBase.hpp"
#include "support/TreeHelpers.hpp"
#include "support/TripHarness.hpp"

namespace {

using State = rt::TraceContent::State;

// Fixes fed to the meter as a receiver would send them, each `everyMs` after the last.
struct Drive {
    std::int64_t ms = 1'700'000'000'000;
    std::vector<rt::TracePoint> fed;
    // Feeds one fix and notes what the trace should hold of it. The accuracy of 5 must match the
    // one given to nearBase(), and the speed stays unset when it is not reported, or the kept
    // points would not compare equal to the fed ones. everyMs moves the clock for the next fix,
    // not for this one.
    void at(double north, double east, double speed, bool speedReported, std::int64_t everyMs = 1000) {
        rt::PositionUpdate u = support::nearBase(north, east, 5, speed);
        u.speedReported = speedReported;
        u.timestamp.ms = ms;
        ms += everyMs;
        rt::TracePoint p;
        p.ms = u.timestamp.ms;
        p.latitude = u.latitude;
        p.longitude = u.longitude;
        if (speedReported) p.speed = speed;
        p.accuracy = 5;
        fed.push_back(p);
        AppVars::onGeoUpdate(u);
    }
};

// AppVars is global, so it is reset on both sides of a test. The fake platform is a member and
// lives from before SetUp() until after TearDown(), so both resets run with it in place.
struct TripTraceThinning : ::testing::Test {
    void SetUp() override { AppVars::resetForTest(); }
    void TearDown() override { AppVars::resetForTest(); }
    support::FakePlatform fakes;
};

TEST_F(TripTraceThinning, KeepsTheShapeAndTheEndsOfADriveInFewPoints) {
    struct Case {
        const char* what;
        void (*drive)(Drive&);
        std::size_t least, most;
    };
    const Case cases[] = {
        {"ten minutes straight at 36 km/h: a point every 10 s",
         [](Drive& d) {
             // Fixes at 0 to 599 s: a point at 0, 10 and so on to 590 makes 60, and the last fix
             // at 599 s makes 61. The bounds leave one to either side.
             for (int i = 0; i < 600; ++i) d.at(10.0 * i, 0, 10, true);
         },
         60, 62},
        {"ten minutes standing, the receiver's scatter within 3 m: a point every 10 s",
         [](Drive& d) {
             for (int i = 0; i < 600; ++i) d.at(3 * std::sin(i * 1.3), 3 * std::cos(i * 0.7), 0, true);
         },
         60, 62},
        {"two minutes round a circle of 150 m: the turns, more than the time alone keeps",
         [](Drive& d) {
             // 10 m each second turns the heading by 1/15 rad, about 3.8 degrees, and 120 s make
             // nearly 8 rad, about one and a quarter rounds. Ten-second points and the last fix
             // would be 13, so the lower bound of 30 is met by points kept for the turns.
             for (int i = 0; i < 120; ++i) {
                 const double a = i * 10.0 / 150;  // 10 m/s along the circle
                 d.at(150 * std::sin(a), 150 - 150 * std::cos(a), 10, true);
             }
         },
         30, 60},
        {"steps of 60 m without a speed: the odometer counted each, each is kept",
         [](Drive& d) {
             // Fixes over 198 s would leave about 21 points by time alone; all 100 are asked for
             // because each step of 60 m was counted.
             for (int i = 0; i < 100; ++i) d.at(60.0 * i, 0, 0, false, 2000);
         },
         100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one fixture and one trace name, so the previous row's state and points
        // are cleared first.
        AppVars::resetForTest();
        fakes.traces.traces.clear();
        ASSERT_TRUE(AppVars::tripTrace.begin("traces/t"));
        Drive d;
        c.drive(d);
        // finish() comes before the points are read: in the straight drive the last fix at 599 s
        // lies between two ten-second points and must still be the last one kept.
        AppVars::tripTrace.finish();
        const std::vector<rt::TracePoint>& kept = fakes.traces.traces["traces/t"].points;
        EXPECT_GE(kept.size(), c.least);
        EXPECT_LE(kept.size(), c.most);
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(kept.front(), d.fed.front());
        EXPECT_EQ(kept.back(), d.fed.back());
        // Each kept point is a fix as it came, in the order driven.
        std::size_t at = 0;
        // The index moves forward and never back, so each kept point must be found among the fed
        // fixes no earlier than the one before it. That tests two things at once: the points are
        // unaltered fixes, and their order is the order driven.
        for (const auto& p : kept) {
            while (at < d.fed.size() && !(d.fed[at] == p)) ++at;
            ASSERT_LT(at, d.fed.size()) << "a point that was no fix, or out of order";
        }
    }
}

// ---- a trip on the meter ----

TEST(TripTraceRecording, ATripWritesItsTraceAndItsRecordNamesIt) {
    support::TripHarness h;
    h.start();
    h.fix(0, 0);
    h.advance(500);
    auto& start = *h.taxi()->buttonbar_unten->start_btn;
    ASSERT_TRUE(h.press(start));
    ASSERT_TRUE(AppVars::laufendeFahrt);
    const std::string name = "traces/" + AppVars::laufendeFahrt->tripid().value_or("?");
    EXPECT_EQ(AppVars::laufendeFahrt->trace(), name) << "the checkpoint names it: a recovered trip keeps its path";
    ASSERT_TRUE(h.answer("Unter den Linden 1, 10117 Berlin, Germany"));
    h.drive(0, 60);
    EXPECT_GE(h.app.fakes.traces.syncs, 5) << "synced with every checkpoint";
    ASSERT_TRUE(h.press(start));
    ASSERT_TRUE(h.answer("Alexanderplatz 5, 10178 Berlin, Germany"));
    ASSERT_FALSE(AppVars::routeArray.empty());
    EXPECT_EQ(AppVars::routeArray[0]->trace(), name);
    // A reference into the fake's store, so the second look at its size sees whatever was added
    // meanwhile; atStop is a copy of the size to compare it with.
    const auto& points = h.app.fakes.traces.traces[name].points;
    EXPECT_GE(points.size(), 2u);
    EXPECT_LE(points.size(), 61u);
    const std::size_t atStop = points.size();
    // 480 m is where 60 s at 8 m/s ended, so the car drives on without a jump.
    h.drive(480, 30);  // after the stop: no part of the trip
    EXPECT_EQ(points.size(), atStop);
}

TEST(TripTraceRecording, ATripWhoseTraceCannotBeWrittenRunsWithoutOne) {
    support::TripHarness h;
    h.start();
    // Set before the press, as the press that starts the trip is also what begins its trace.
    h.app.fakes.traces.failBegins = true;
    h.fix(0, 0);
    h.advance(500);
    auto& start = *h.taxi()->buttonbar_unten->start_btn;
    ASSERT_TRUE(h.press(start));
    h.drive(0, 20);
    ASSERT_TRUE(h.press(start));
    ASSERT_TRUE(h.answer("Alexanderplatz 5, 10178 Berlin, Germany"));
    ASSERT_FALSE(AppVars::routeArray.empty());
    EXPECT_FALSE(AppVars::routeArray[0]->trace());
    EXPECT_TRUE(AppVars::routeArray[0]->tripid());
}

// ---- the details screen ----

struct TraceDetails : support::ScreenFixture {
    // show() is given no route, so the route must already be the stored and selected one when the
    // screen is built.
    std::shared_ptr<RouteDetails_Screen> open(std::shared_ptr<RouteVO> r) {
        AppVars::routeArray = {r};
        AppVars::routevo = r;
        return show<RouteDetails_Screen>(ScreenKey::RouteDetails_Screen);
    }
    void press(const std::shared_ptr<rt::DisplayObject>& o) {
        ScreenFixture::press(o);
        app.time.advance(50);
    }
    std::shared_ptr<MyTextButton> traceButton(const RouteDetails_Screen& s) {
        return s.buttonbar->button(EventName::Trace_Click);
    }
    // Four corners a minute apart along three sides of a field 400 m north by 800 m east. The path
    // is not closed, so a whole trace draws four points.
    static std::vector<rt::TracePoint> square() {
        std::vector<rt::TracePoint> pts;
        const double corners[][2] = {{0, 0}, {0, 800}, {400, 800}, {400, 0}};
        for (int i = 0; i < 4; ++i) {
            rt::PositionUpdate u = support::nearBase(corners[i][0], corners[i][1], 5, 8);
            rt::TracePoint p;
            p.ms = 1'700'000'000'000 + 60'000 * i;
            p.latitude = u.latitude;
            p.longitude = u.longitude;
            pts.push_back(p);
        }
        return pts;
    }
};

TEST_F(TraceDetails, ThePathIsReadWhenShownAndSaysWhyWhenItCannotBe) {
    struct Case {
        const char* what;
        std::optional<rt::TraceContent> stored;  // nullopt: the route names no trace
        // Together with stored this tells two absences apart: not named means that the route has
        // no trace, named without stored content means that its file is missing.
        bool named;
        std::string note;
        std::size_t drawn;
    };
    const std::vector<Case> cases = {
        {"recorded before traces were kept", std::nullopt, false, Lang::trace_none, 0},
        {"whole", rt::TraceContent{State::Whole, square()}, true, "", 4},
        {"no fix came during the trip", rt::TraceContent{State::Whole, {}}, true, Lang::trace_none, 0},
        {"its file is missing", std::nullopt, true, Lang::trace_missing, 0},
        {"damaged: what reads is drawn", rt::TraceContent{State::Damaged, {square()[0], square()[1]}}, true,
         Lang::trace_damaged, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.fakes.traces.traces.clear();
        app.fakes.traces.reads = 0;
        auto r = std::make_shared<RouteVO>();
        r->startadresse(std::string("Ring 1"));
        if (c.named) r->trace(std::string("traces/r"));
        if (c.stored) app.fakes.traces.traces["traces/r"] = *c.stored;
        auto s = open(r);
        ASSERT_TRUE(s);
        EXPECT_EQ(app.fakes.traces.reads, 0) << "opening the details reads no trace";
        EXPECT_EQ(traceButton(*s)->text(), Lang::trace_show);

        press(traceButton(*s));
        ASSERT_TRUE(s->showsTrace());
        EXPECT_EQ(app.fakes.traces.reads, c.named ? 1 : 0);
        EXPECT_EQ(s->traceView->note(), c.note);
        EXPECT_EQ(s->traceView->drawnPoints(), c.drawn);
        EXPECT_EQ(s->gpxButton->visible(), c.drawn > 0) << "GPX where there is a path to hand out";
        EXPECT_FALSE(s->startDisplay->visible());
        EXPECT_FALSE(s->saveDestination->visible());
        EXPECT_EQ(traceButton(*s)->text(), Lang::trace_hide);

        press(traceButton(*s));
        EXPECT_FALSE(s->showsTrace());
        EXPECT_TRUE(s->startDisplay->visible());
        EXPECT_TRUE(s->saveDestination->visible());
        EXPECT_EQ(traceButton(*s)->text(), Lang::trace_show);
        press(traceButton(*s));
        // The third press shows the path again from what the first one read. A row whose route
        // names no trace stays at 0, hence at most 1.
        EXPECT_LE(app.fakes.traces.reads, 1) << "read once for the screen";
    }
}

// A wide path fills the box's width, a tall one its height, one scale both ways, inside
// the box and clear of its button.
TEST_F(TraceDetails, ThePathIsFittedToItsBox) {
    struct Case {
        const char* what;
        double north, east;  // metres
        bool wide;
    };
    for (const Case& c : {Case{"800 m east by 400 m north", 400, 800, true}, Case{"300 m by 3 km", 3000, 300, false}}) {
        SCOPED_TRACE(c.what);
        std::vector<rt::TracePoint> pts;
        // Three sides of the area, which touch its four edges, so the bounds of the drawn path
        // show its full extent both ways.
        for (const auto& [n, e] : {std::pair{0.0, 0.0}, {c.north, 0.0}, {c.north, c.east}, {0.0, c.east}}) {
            const rt::PositionUpdate u = support::nearBase(n, e, 5, 8);
            rt::TracePoint p;
            p.latitude = u.latitude;
            p.longitude = u.longitude;
            pts.push_back(p);
        }
        auto r = std::make_shared<RouteVO>();
        r->trace(std::string("traces/r"));
        app.fakes.traces.traces["traces/r"] = {State::Whole, pts};
        auto s = open(r);
        press(traceButton(*s));
        auto shapes = support::findAll<rt::Shape>(*s->traceView);
        ASSERT_GE(shapes.size(), 2u);  // the background, then the path
        const rt::Rect path = shapes[1]->localBounds();
        // Above the GPX button, which keeps the box's bottom.
        const double w = s->traceView->width(), h = s->traceView->height() - s->traceView->controls();
        EXPECT_GE(path.x, 0);
        EXPECT_GE(path.y, 0);
        EXPECT_LE(path.x + path.w, w);
        EXPECT_LE(path.y + path.h, h);
        // The line's width and the marks reach a little past the path's ends.
        const double longSide = (c.wide ? w : h) - 2 * MyTraceView::kPadding;
        // One scale both ways keeps the ratio of the metres: 400 by 800 m gives a short side of
        // half the long one, 300 by 3000 m a tenth of it.
        const double shortSide = longSide * (c.wide ? c.north / c.east : c.east / c.north);
        const double along = c.wide ? path.w : path.h, across = c.wide ? path.h : path.w;
        EXPECT_GE(along, longSide);
        EXPECT_LE(along, longSide + MyTraceView::kMark);
        EXPECT_GE(across, shortSide);
        EXPECT_LE(across, shortSide + MyTraceView::kMark);
    }
}

TEST_F(TraceDetails, GpxGoesToTheSaveAsDialogOrTheSharing) {
    struct Case {
        const char* what;
        // saveAs chooses between the dialog and the sharing; taken is whether the dialog is
        // answered with a path or the sharing finds a taker.
        bool saveAs, taken;
        std::string status;
    };
    const Case cases[] = {
        {"a desktop: saved where chosen", true, true, Lang::gpx_shared},
        {"a desktop: the dialog cancelled", true, false, ""},
        {"a phone: shared", false, true, Lang::gpx_shared},
        {"a phone: nothing took it", false, false, Lang::gpx_not_shared},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& fx = app.fakes.fileExport;
        // The fake keeps its requests from row to row, so it is emptied first and set up
        // afterwards. The result set here is for the sharing; the save dialog is answered
        // explicitly further down.
        fx = {};
        fx.saveAs_ = c.saveAs;
        fx.result = c.taken;
        auto r = std::make_shared<RouteVO>();
        // The time of day is 12:30:05 UTC, far enough from midnight that the date in the file name
        // is the same in time zones up to eleven hours either side.
        r->startdate(rt::Date{1'714'566'605'000});
        r->trace(std::string("traces/r"));
        app.fakes.traces.traces["traces/r"] = {State::Whole, square()};
        auto s = open(r);
        press(traceButton(*s));
        press(s->gpxButton);
        // The rest of the file name is left open here, so lower_bound finds the first written file
        // at or after this prefix. The path checks below then tie it to the request that was made.
        const auto written = app.fakes.storage.written.lower_bound("exports/trip-2024-05-01-");
        ASSERT_NE(written, app.fakes.storage.written.end());
        EXPECT_NE(written->second.find("<trkpt"), std::string::npos);
        if (c.saveAs) {
            ASSERT_EQ(fx.saveAsks.size(), 1u);
            EXPECT_EQ(fx.saveAsks[0].path, written->first);
            EXPECT_EQ(fx.saveAsks[0].mimeType, "application/gpx+xml");
            EXPECT_EQ(fx.saveAsks[0].subject.rfind("trip-2024-05-01-", 0), 0u) << fx.saveAsks[0].subject;
            EXPECT_TRUE(fx.answer(c.taken ? std::optional<std::string>("/home/d/trip.gpx") : std::nullopt));
        } else {
            ASSERT_EQ(fx.shares.size(), 1u);
            EXPECT_EQ(fx.shares[0].path, written->first);
        }
        // A cancelled dialog is the user's choice and no failure, so the title stays as it was; a
        // share that nothing took is reported.
        EXPECT_EQ(Main::ms->status_Screen->title()->text(), c.status.empty() ? Lang::route_detail : c.status);
    }
}

// The start reads the stored routes, never their traces.
TEST(TraceStart, TenThousandRoutesWithTracesAreStartedWithoutReadingOne) {
    support::AppHarness app;
    rt::Value::Array routes;
    for (int i = 0; i < 10000; ++i) {
        RouteVO r;
        r.trace("traces/" + std::to_string(i));
        routes.push_back(r.toValue());
    }
    app.store(rt::Value(rt::Value::Object{{"startcounter", 1}, {"routeArray", rt::Value(std::move(routes))}}));
    app.boot();
    app.fakes.images.deliver();
    app.time.advance(3100);
    // The routes must really have been loaded, otherwise a count of no reads would say nothing
    // about the start.
    EXPECT_EQ(AppVars::routeArray.size(), 10000u);
    EXPECT_EQ(app.fakes.traces.reads, 0);
}

}  // namespace
