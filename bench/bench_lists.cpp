// The saved routes list with a driver's years of routes: opening the screen up to its
// first drawn frame and the memory the open list adds (beside the empty list), a frame
// while the list glides (10 rows against 10,000), and deleting one route of 10,000 (the
// save against the rebuild of the rows).
#include <benchmark/benchmark.h>

#include "BenchMain.hpp"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <malloc.h>

#include <memory>
#include <string>

#include "Main.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/SavedRoutes_Screen.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "myListinlays/MyList.hpp"
#include "store/FileStore.hpp"
#include "platform/qt/window/QtTextEngine.hpp"
#include "platform/qt/window/StagePainter.hpp"
#include "runtime/Text.hpp"
#include "support/AppHarness.hpp"

namespace {

QtTextEngine& engine() {
    static QtTextEngine e(QUENTARO_FONT_DIR);
    return e;
}

double heapBytes() { return static_cast<double>(mallinfo2().uordblks); }

// The app booted on fakes, but with the real file store and text engine, the splash
// gone, and `n` routes of a working day's kind stored.
struct App {
    QTemporaryDir dir;
    store::FileStoreProvider files{dir.path().toStdString()};
    support::AppHarness harness;
    QImage target{480, 800, QImage::Format_ARGB32_Premultiplied};
    double routesBytes = 0;

    explicit App(int n) {
        rt::setTextEngine(&engine());
        auto p = harness.fakes.services();
        p.stores = &files;
        harness.fakes.install(p);
        harness.store(rt::Value(rt::Value::Object{{"startcounter", 1}}));
        harness.boot();
        harness.fakes.images.deliver();
        harness.time.advance(3100);
        const double before = heapBytes();
        const rt::Date t0{1457161449000};
        for (int i = 0; i < n; ++i) {
            auto r = std::make_shared<RouteVO>();
            r->startadresse("Friedrichstraße " + std::to_string(i % 200) + "\n10117 Berlin\nDeutschland");
            r->zieladresse("Alexanderplatz " + std::to_string(i % 50) + "\n10178 Berlin\nDeutschland");
            r->startdate(rt::Date{t0.ms - i * 1000000LL - 900000});
            r->zieldate(rt::Date{t0.ms - i * 1000000LL});
            r->currency("Euro");
            r->unit("km");
            r->gesamtbetrag(12.34 + i);
            r->gefahreneStrecke(5.4321);
            r->gefahreneZeit(900);
            r->drivername("Mirko Tavelin");
            AppVars::routeArray.push_back(std::move(r));
        }
        routesBytes = heapBytes() - before;
    }
    ~App() { rt::setTextEngine(nullptr); }

    // One frame as the window runs it: the clock and tweens, then a full drawing.
    void frame(std::int64_t ms = 16) {
        harness.time.stage.frame(harness.time.now() + ms);
        QPainter p(&target);
        paintStage(harness.time.stage, p, &engine(), true);
        p.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    std::shared_ptr<SavedRoutes_Screen> open() {
        Main::ms->switchTo(ScreenKey::SavedRoutes_Screen);
        frame(0);
        return std::static_pointer_cast<SavedRoutes_Screen>(Main::ms->currentScreen());
    }
    void leave() {
        Main::ms->switchTo(ScreenKey::Taximeter_Screen);
        harness.time.advance(600);
    }
};

// From the switch to the first drawn frame of the list; "MB_added" is what the open
// screen holds beyond the loaded routes ("MB_routes").
void BM_OpenSavedRoutes(benchmark::State& state) {
    App app(static_cast<int>(state.range(0)));
    double added = 0;
    for (auto _ : state) {
        const double before = heapBytes();
        auto screen = app.open();
        state.PauseTiming();
        added = heapBytes() - before;
        screen.reset();
        app.leave();
        state.ResumeTiming();
    }
    state.counters["MB_added"] = added / 1e6;
    state.counters["MB_routes"] = app.routesBytes / 1e6;
}
BENCHMARK(BM_OpenSavedRoutes)->Arg(0)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One 16 ms frame of a list in mid-glide, drawn; a new flick whenever it comes to rest.
void BM_GlideFrame(benchmark::State& state) {
    App app(static_cast<int>(state.range(0)));
    auto screen = app.open();
    app.harness.time.advance(600);
    auto list = screen->list();
    auto& stage = app.harness.time.stage;
    bool up = true;
    auto flick = [&] {
        const double dy = up ? -120 : 120;
        up = !up;
        stage.pointerDown({240, 400});
        stage.pointerMove({240, 400 + dy / 2});
        app.frame();
        stage.pointerMove({240, 400 + dy});
        app.frame();
        stage.pointerUp({240, 400 + dy});
    };
    list->setOffset(-list->overflow() / 2);
    for (auto _ : state) {
        if (list->state() != rt::ScrollView::State::Gliding) {
            state.PauseTiming();
            flick();
            state.ResumeTiming();
        }
        app.frame();
    }
    state.counters["rows_made"] = static_cast<double>(list->madeRows().size());
}
BENCHMARK(BM_GlideFrame)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

// What deleting one route of 10,000 costs after the "yes": the save, the rebuild of the
// rows with the next frame drawn, and both in a row. The route is put back between runs.
enum class Part { Save, Rebuild, Both };

void BM_DeleteOneOf10000(benchmark::State& state) {
    const auto part = static_cast<Part>(state.range(0));
    App app(10000);
    auto screen = app.open();
    app.harness.time.advance(600);
    screen->list()->setOffset(-screen->list()->rowTop(5000));
    for (auto _ : state) {
        auto route = AppVars::routeArray[5000];
        AppVars::routeArray.erase(AppVars::routeArray.begin() + 5000);
        if (part != Part::Rebuild) AppVars::speicherSO();
        if (part != Part::Save) {
            screen->insertInlay();
            app.frame();
        }
        state.PauseTiming();
        AppVars::routeArray.insert(AppVars::routeArray.begin() + 5000, route);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteOneOf10000)
    ->ArgName("save0_rebuild1_both2")
    ->Arg(static_cast<int>(Part::Save))
    ->Arg(static_cast<int>(Part::Rebuild))
    ->Arg(static_cast<int>(Part::Both))
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QGuiApplication>(argc, argv); }
