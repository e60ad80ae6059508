// A trip's costs: the taximeter screen's per-frame refresh (and what it allocates), a
// whole trip through the app on virtual time, and the route summary's build with many
// stored routes (it saves them all) beside a plain save of the same state.
#include <benchmark/benchmark.h>

#include "BenchMain.hpp"

#include <QCoreApplication>
#include <QTemporaryDir>

#include "alloc/AllocationCount.hpp"
#include "MyGraphics/MyTaxi_buttonbar_unten.hpp"
#include "MyGraphics/MyTextButton.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Taximeter_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Ticker.hpp"
#include "store/FileStore.hpp"
#include "support/SampleRoute.hpp"
#include "support/TreeHelpers.hpp"
#include "support/TripHarness.hpp"

namespace {

// The speed and unit texts of one frame, as the tick listener writes them.
void BM_TaximeterTickRefresh(benchmark::State& state) {
    support::TripHarness h;
    h.start();
    auto t = h.taxi();
    AppVars::is_speed_limit = true;
    h.fix(0, 0, 15);
    const long before = support::allocationCount();
    for (auto _ : state) {
        t->refreshDisplay();
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_refresh"] = benchmark::Counter(static_cast<double>(support::allocationCount() - before) /
                                                              static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TaximeterTickRefresh);

// The whole tick: the over-limit switch, the screen's refresh and every other listener.
void BM_TickDispatch(benchmark::State& state) {
    support::TripHarness h;
    h.start();
    rt::Event tick("tick");
    const long before = support::allocationCount();
    for (auto _ : state) Main::ticker->dispatchEvent(tick);
    state.counters["allocs_per_tick"] = benchmark::Counter(static_cast<double>(support::allocationCount() - before) /
                                                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TickDispatch);

// Start, three minutes of driving at one fix a second, break, stop, the summary.
void BM_TripThroughTheApp(benchmark::State& state) {
    support::TripHarness h;
    h.start();
    for (auto _ : state) {
        auto t = h.taxi();
        h.fix(0, 0);
        support::click(h.app.time.stage, *t->buttonbar_unten->start_btn);
        h.answer("Unter den Linden 1, 10117 Berlin, Germany");
        h.drive(0, 180);
        support::click(h.app.time.stage, *t->buttonbar_unten->reset_btn);
        h.advance(500);
        h.pressDialog(Lang::ok);
        h.advance(600);
        support::click(h.app.time.stage, *t->buttonbar_unten->start_btn);
        h.answer("Alexanderplatz 5, 10178 Berlin, Germany");
        h.advance(500);
        state.PauseTiming();
        if (AppVars::routeArray.empty()) state.SkipWithError("no route recorded");
        AppVars::routeArray.clear();
        Main::ms->switchTo(ScreenKey::Taximeter_Screen);
        h.advance(500);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TripThroughTheApp)->Unit(benchmark::kMillisecond);

// The app on the real file store with `n` stored routes.
struct StoredRoutes {
    QTemporaryDir dir;
    store::FileStoreProvider stores{dir.path().toStdString()};
    support::TripHarness h;
    explicit StoredRoutes(int n) {
        rt::Platform p = h.app.fakes.services();
        p.stores = &stores;
        h.app.fakes.install(p);
        h.start();
        for (int i = 0; i < n; ++i) {
            AppVars::routeArray.push_back(support::sampleRoute(i));
        }
        AppVars::speicherSO();
    }
};

void BM_RouteSummaryBuild(benchmark::State& state) {
    StoredRoutes fx(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Main::ms->switchTo(ScreenKey::Route_Screen);
        state.PauseTiming();
        AppVars::routeArray.erase(AppVars::routeArray.begin());
        Main::ms->switchTo(ScreenKey::Taximeter_Screen);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RouteSummaryBuild)->Arg(10000)->Unit(benchmark::kMillisecond);

// The save alone on the same state: the floor of the summary's build.
void BM_SaveSameState(benchmark::State& state) {
    StoredRoutes fx(static_cast<int>(state.range(0)) + 1);
    for (auto _ : state) AppVars::speicherSO();
}
BENCHMARK(BM_SaveSameState)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
