// The statistics over many stored routes: the totals, the screen with its chart, the
// route export text and the CSV.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Main.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Sprache/Lang.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/RouteExport.hpp"
#include "eigeneKlasse/RouteSelection.hpp"
#include "eigeneKlasse/RouteTotals.hpp"
#include "eigeneKlasse/RoutesCsv.hpp"
#include "support/AppHarness.hpp"

namespace {

// `n` routes as a driver's store holds them: addresses of two lines, dates, coordinates.
std::vector<std::shared_ptr<RouteVO>> storedRoutes(std::size_t n) {
    std::vector<std::shared_ptr<RouteVO>> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        auto r = std::make_shared<RouteVO>();
        const double k = static_cast<double>(i);
        r->startdate(rt::Date{1457161449000 + static_cast<std::int64_t>(i) * 3600000});
        r->zieldate(rt::Date{1457161449000 + static_cast<std::int64_t>(i) * 3600000 + 900000});
        r->startadresse(std::string("Marktplatz ") + std::to_string(i) + "\n12345 Musterstadt");
        r->zieladresse(std::string("Bahnhofstrasse ") + std::to_string(i) + "\n12345 Musterstadt");
        r->startletztlat(52.5 + k * 1e-4);
        r->startletztlon(13.25 + k * 1e-4);
        r->zielletzlat(52.515 + k * 1e-4);
        r->zielletzlon(13.2875 - k * 1e-4);
        r->gefahreneStrecke(1.5 + k * 0.01);
        r->gefahreneZeit(600 + k);
        r->gesamtbetrag(5 + k * 0.1);
        r->unit(std::string("km"));
        r->currency(std::string("Euro"));
        out.push_back(std::move(r));
    }
    return out;
}

void BM_RouteExport(benchmark::State& state) {
    Lang::setenglish();
    const auto routes = storedRoutes(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::string subject = RouteExport::subject(routes);
        std::string body = RouteExport::body(routes);
        benchmark::DoNotOptimize(subject);
        benchmark::DoNotOptimize(body);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RouteExport)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_RouteTotals(benchmark::State& state) {
    const auto routes = storedRoutes(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        RouteTotals t(routes);
        benchmark::DoNotOptimize(t.distanceTexts(AppVars::unit));
        benchmark::DoNotOptimize(t.revenueTexts(AppVars::currency));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RouteTotals)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// What the driver waits for: the statistics screen built over the stored routes (the
// totals and their labels), then the export composed and handed to the sharing sheet.
void BM_OpenStatisticsAndExport(benchmark::State& state) {
    support::AppHarness app;
    app.store(rt::Value(rt::Value::Object{{"startcounter", 1}}));
    app.boot();
    AppVars::routeArray = storedRoutes(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        Main::ms->switchTo(ScreenKey::Statistics_Screen);
        app.fakes.share.share(RouteExport::subject(AppVars::routeArray), RouteExport::body(AppVars::routeArray));
        state.PauseTiming();
        app.fakes.share.shares.clear();
        Main::ms->switchTo(ScreenKey::Taximeter_Screen);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenStatisticsAndExport)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The statistics screen built over a driver's routes, its chart included, for this
// month (30 bars) and for all of them (by month); the routes are one driver's, an hour
// apart, so that every one is counted for all.
void BM_StatisticsScreenWithChart(benchmark::State& state) {
    support::AppHarness app;
    app.store(rt::Value(rt::Value::Object{{"startcounter", 1}}));
    app.boot();
    AppVars::routeArray = storedRoutes(static_cast<std::size_t>(state.range(0)));
    for (const auto& r : AppVars::routeArray) r->drivername(AppVars::driver_name);
    AppVars::historyPeriod = state.range(1) ? PeriodKind::All : PeriodKind::Month;
    for (auto _ : state) {
        Main::ms->switchTo(ScreenKey::Statistics_Screen);
        state.PauseTiming();
        Main::ms->switchTo(ScreenKey::Taximeter_Screen);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StatisticsScreenWithChart)
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->ArgNames({"routes", "all"})
    ->Unit(benchmark::kMillisecond);

void BM_RoutesCsv(benchmark::State& state) {
    const auto routes = storedRoutes(static_cast<std::size_t>(state.range(0)));
    const auto all = RouteSelection{}.indicesIn(routes);
    for (auto _ : state) benchmark::DoNotOptimize(RoutesCsv::of(routes, all));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RoutesCsv)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
