// The details screen of a 10-hour trip with its path: from the press that shows the path
// (its trace read from the real file store, fitted and drawn) to the first drawn frame.
// 3,600 points are ten hours as the trip keeps them on open roads (one each 10 s); 36,000
// the most it keeps (a turn at every fix, one a second).
#include <benchmark/benchmark.h>

#include "BenchMain.hpp"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

#include "Main.hpp"
#include "MyGraphics/MyTraceView.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/RouteDetails_Screen.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "platform/qt/window/QtTextEngine.hpp"
#include "platform/qt/window/StagePainter.hpp"
#include "runtime/Text.hpp"
#include "store/FileTraceStore.hpp"
#include "support/AppHarness.hpp"

namespace {

QtTextEngine& engine() {
    static QtTextEngine e(QUENTARO_FONT_DIR);
    return e;
}

struct App {
    QTemporaryDir dir;
    store::FileTraceStore traces{dir.path().toStdString()};
    support::AppHarness harness;
    QImage target{480, 800, QImage::Format_ARGB32_Premultiplied};
    std::shared_ptr<RouteVO> route = std::make_shared<RouteVO>();

    explicit App(int points) {
        rt::setTextEngine(&engine());
        auto p = harness.fakes.services();
        p.traces = &traces;
        harness.fakes.install(p);
        harness.store(rt::Value(rt::Value::Object{{"startcounter", 1}}));
        harness.boot();
        harness.fakes.images.deliver();
        harness.time.advance(3100);
        // A city's streets: 10 m/s, a new direction at every point.
        const std::string name = "traces/bench";
        auto w = traces.begin(name);
        double lat = 52.52, lon = 13.405, heading = 0;
        for (int i = 0; i < points; ++i) {
            rt::TracePoint pt;
            pt.ms = 1'700'000'000'000 + i * (36'000'000LL / points);
            pt.latitude = lat;
            pt.longitude = lon;
            pt.speed = 10;
            pt.accuracy = 5;
            w->append(pt);
            heading += std::sin(i * 0.37) * 40;
            const double step = 100.0 * 36000 / points / 10;  // metres to the next point
            lat += std::cos(heading * M_PI / 180) * step / 111320;
            lon += std::sin(heading * M_PI / 180) * step / (111320 * std::cos(lat * M_PI / 180));
        }
        w.reset();
        route->trace(name);
        route->startadresse(std::string("Friedrichstraße 1\n10117 Berlin"));
        route->zieladresse(std::string("Alexanderplatz 5\n10178 Berlin"));
        AppVars::routeArray = {route};
    }
    ~App() { rt::setTextEngine(nullptr); }

    void frame() {
        harness.time.stage.frame(harness.time.now());
        QPainter p(&target);
        paintStage(harness.time.stage, p, &engine(), true);
        p.end();
        benchmark::DoNotOptimize(target.constBits());
    }
};

void BM_ShowTenHourTrace(benchmark::State& state) {
    App app(static_cast<int>(state.range(0)));
    std::size_t drawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AppVars::routevo = app.route;
        Main::ms->switchTo(ScreenKey::RouteDetails_Screen);
        app.harness.time.advance(600);
        auto details = std::static_pointer_cast<RouteDetails_Screen>(Main::ms->currentScreen());
        state.ResumeTiming();
        details->toggleTrace();
        app.frame();
        state.PauseTiming();
        drawn = details->traceView->drawnPoints();
        details.reset();
        Main::ms->switchTo(ScreenKey::Taximeter_Screen);
        app.harness.time.advance(600);
        state.ResumeTiming();
    }
    state.counters["drawn"] = static_cast<double>(drawn);
}
BENCHMARK(BM_ShowTenHourTrace)->Arg(3600)->Arg(36000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QGuiApplication>(argc, argv); }
