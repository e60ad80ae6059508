// Trips per second from one meter's outbox to a PostgreSQL server of the benchmark's own
// (the test's server: a fresh cluster on 127.0.0.1, fsync off): the outbox holds `n`
// recorded trips, and the sender delivers them one after the other as the app does, each
// with the save that drops it from the outbox.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include "BenchMain.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/FleetSender.hpp"
#include "platform/qt/fleet/QtFleetDatabase.hpp"
#include "runtime/Uuid.hpp"
#include "store/FileStore.hpp"
#include "support/PgServer.hpp"
#include "support/SampleRoute.hpp"

namespace {

void BM_fleetOutboxToServer(benchmark::State& state) {
    support::PgServer pg;
    if (!pg.applySchema(QUENTARO_FLEET_SCHEMA)) return state.SkipWithError("no PostgreSQL server");
    QTemporaryDir dir;
    store::FileStoreProvider stores(dir.path().toStdString());
    QtFleetDatabase db(pg.meterUri());
    const int n = static_cast<int>(state.range(0));
    double trips = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rt::Platform p;
        p.stores = &stores;
        p.fleet = &db;
        rt::setPlatform(p);
        AppVars::resetForTest();
        FleetSender::resetForTest();
        for (int i = 0; i < n; ++i) {
            auto r = support::sampleRoute(i);
            r->tripid(rt::newUuid());
            AppVars::fleetTrips.push_back(r);
        }
        state.ResumeTiming();
        FleetSender::get().start();
        while (!AppVars::fleetTrips.empty()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        AppVars::speicherSOWarten();
        trips += n;
    }
    state.counters["trips_per_s"] = benchmark::Counter(trips, benchmark::Counter::kIsRate);
    FleetSender::resetForTest();
    AppVars::resetForTest();
    rt::setPlatform({});
}

}  // namespace

BENCHMARK(BM_fleetOutboxToServer)->Arg(1000)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
