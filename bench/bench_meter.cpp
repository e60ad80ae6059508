// The metering engine's hot paths: a position update with the unit conversion, fare and
// warning; the per-second fare update; and the demo drive through the NMEA parser.
#include <benchmark/benchmark.h>

#include "BenchMain.hpp"

#include <QCoreApplication>
#include <QFile>

#include <cmath>
#include <numbers>
#include <vector>

#include "alloc/AllocationCount.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "platform/qt/position/QtReplayPositionSource.hpp"
#include "support/Fakes.hpp"
#include "support/VirtualTime.hpp"

namespace {

// A started meter on fakes, during a trip with an active limit and the sound on.
struct Meter {
    Meter() {
        AppVars::resetForTest();
        AppVars::start();
        AppVars::berechnunglaueft = true;
        AppVars::is_speed_limit = true;
        AppVars::gwarnungakust = true;
    }
    ~Meter() { AppVars::resetForTest(); }
    support::VirtualTime time;
    support::FakePlatform fakes{&time.stage};
};

// Driving north 1 m per update at 10 m/s, 4096 updates round: a 50 m step every 50th.
std::vector<rt::PositionUpdate> drive() {
    std::vector<rt::PositionUpdate> out(4096);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i].latitude = 52.52 + static_cast<double>(i) / 6378137.0 * 180 / std::numbers::pi;
        out[i].longitude = 13.405;
        out[i].horizontalAccuracy = 4.55;
        out[i].speed = 10 + static_cast<double>(i % 7);  // crosses the 50 km/h limit now and then
    }
    return out;
}

void BM_OnGeoUpdate(benchmark::State& state) {
    Meter meter;
    const auto fixes = drive();
    std::size_t i = 0;
    for (auto _ : state) {
        AppVars::onGeoUpdate(fixes[i++ & 4095]);
        meter.fakes.sound.finishAll();
    }
    benchmark::DoNotOptimize(AppVars::gesamtbetrag);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OnGeoUpdate);

void BM_FareUpdatePerSecond(benchmark::State& state) {
    Meter meter;
    AppVars::strecke = 12.5;
    for (auto _ : state) {
        AppVars::onSekundenIntervall();
        benchmark::DoNotOptimize(AppVars::gesamtbetrag);
    }
}
BENCHMARK(BM_FareUpdatePerSecond);

// The same on a trip that switched from its day plan to the night plan a minute after its
// start and carries five extras; the date moves a second a tick, so that the schedule is
// looked at whenever a minute turns.
void BM_FareUpdateWithPlanSwitchAndExtras(benchmark::State& state) {
    Meter meter;
    const rt::Date start = rt::dateSource().now();
    const LocalMinute at = LocalMinute::of(start.ms, rt::toLocal(start).utcOffsetMinutes);
    TariffPlan day, night;
    day.name = "Day", day.grundpreis = 3, day.preis = 2, day.wartezeit = 30;
    night.name = "Night", night.grundpreis = 3.5, night.preis = 2.5, night.wartezeit = 36;
    night.waitingOnlyWhenSlow = true;
    night.days = 0x7F;
    night.fromMinute = (at.minute + 1) % 1440;
    night.toMinute = at.minute;
    AppVars::fahrtTarif = AppVars::tariff();  // as a trip's start takes it
    AppVars::tripFare.start({day, night}, 0, 0, "Euro");
    for (int i = 0; i < 5; ++i) AppVars::tripFare.add({FareLine::Kind::Extra, "Luggage", "", 1, 1.5, 1.5});
    std::int64_t second = 0;
    for (int i = 0; i < 120; ++i) {  // past the switch
        meter.time.setDate({start.ms + 1000 * ++second});
        AppVars::onSekundenIntervall();
    }
    if (AppVars::tripFare.planIndex() != 1) state.SkipWithError("no switch to the night plan");
    AppVars::strecke = 12.5;
    const long before = support::allocationCount();
    for (auto _ : state) {
        meter.time.setDate({start.ms + 1000 * ++second});
        AppVars::letztspeed = (second % 20) * 1.0;  // now slow, now fast
        AppVars::strecke += 0.001;
        AppVars::onSekundenIntervall();
        benchmark::DoNotOptimize(AppVars::gesamtbetrag);
    }
    state.counters["allocs_per_tick"] = benchmark::Counter(static_cast<double>(support::allocationCount() - before) /
                                                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FareUpdateWithPlanSwitchAndExtras);

void BM_ReplayDemoDrive(benchmark::State& state) {
    Meter meter;
    QFile demo(QUENTARO_ASSET_DIR_FOR_TESTS "/demo/demo_drive.nmea");
    demo.open(QIODevice::ReadOnly);
    const QByteArray log = demo.readAll();
    std::int64_t fixes = 0;
    for (auto _ : state) {
        AppVars::strecke = 0;
        QtReplayPositionSource replay(log, 1);
        replay.start([&](const rt::PositionUpdate& u) {
            ++fixes;
            AppVars::onGeoUpdate(u);
        });
        replay.runToEnd();
    }
    state.SetItemsProcessed(fixes);  // fixes per second
}
BENCHMARK(BM_ReplayDemoDrive)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
