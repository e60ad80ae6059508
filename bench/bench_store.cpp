// Saving and loading the state with many stored routes, beside the floors: writing the
// same bytes once with write + fsync, and parsing them with simdjson alone. The load also
// reports the process's resident memory with the routes in it (rss_MB) and its peak.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <simdjson.h>
#include <fstream>
#include <string>
#include <unistd.h>

#include "VO/PositionVO.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "store/FileStore.hpp"

namespace {

struct Fixture {
    QTemporaryDir dir;
    store::FileStoreProvider stores{dir.path().toStdString()};
    QString file() const { return QDir(dir.path()).filePath("taximeter.json"); }

    // The state with `n` routes of the kind a day's work produces, saved once.
    explicit Fixture(int n) {
        rt::Platform p;
        p.stores = &stores;
        rt::setPlatform(p);
        AppVars::resetForTest();
        const rt::Date t0 = rt::fromLocal({2016, 3, 5, 7, 4, 9, 123, 0});
        for (int i = 0; i < n; ++i) {
            auto r = std::make_shared<RouteVO>();
            r->startadresse("Friedrichstraße " + std::to_string(i % 200) + "\n10117 Berlin\nDeutschland");
            r->startgenauigkeit("accuracy: 5 meter");
            r->startdate(rt::Date{t0.ms + i * 1000000LL});
            r->startletztlat(52.520008 + i * 1e-6);
            r->startletztlon(13.404954 - i * 1e-6);
            r->zieladresse("Alexanderplatz " + std::to_string(i % 50) + "\n10178 Berlin\nDeutschland");
            r->zielgenauigkeit("accuracy: 8 meter");
            r->zieldate(rt::Date{t0.ms + i * 1000000LL + 900000});
            r->zielletzlat(52.521918);
            r->zielletzlon(13.413215);
            r->currency("Euro");
            r->unit("km");
            r->baseprice(2.8);
            r->cost(1.8);
            r->waitingprice(24);
            r->freeseconds(0);
            r->gesamtbetrag(12.34 + i);
            r->gefahreneStrecke(5.4321);
            r->gefahreneZeit(900);
            r->drivername("Mirko Tavelin");
            AppVars::routeArray.push_back(std::move(r));
        }
        AppVars::speicherSO();
    }
    ~Fixture() {
        AppVars::resetForTest();
        rt::setPlatform({});
    }
    QByteArray bytes() const {
        QFile f(file());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

void BM_speicherSO(benchmark::State& state) {
    Fixture fx(static_cast<int>(state.range(0)));
    for (auto _ : state) AppVars::speicherSO();
    state.SetBytesProcessed(state.iterations() * fx.bytes().size());
}

// A line of /proc/self/status in MB ("VmRSS", "VmHWM").
double statusMB(const std::string& name) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(name + ":", 0) == 0) return std::stod(line.substr(name.size() + 1)) / 1024.0;
    return 0;
}

void BM_holeSO(benchmark::State& state) {
    Fixture fx(static_cast<int>(state.range(0)));
    const auto routes = AppVars::routeArray.size();
    for (auto _ : state) {
        state.PauseTiming();
        AppVars::resetForTest();  // empty lists, store closed: as at a start
        state.ResumeTiming();
        AppVars::holeSO();  // opens the store (reads and parses the file) and rebuilds the lists
        if (AppVars::routeArray.size() != routes) state.SkipWithError("routes lost");
    }
    state.SetBytesProcessed(state.iterations() * fx.bytes().size());
    state.counters["rss_MB"] = statusMB("VmRSS");
    state.counters["peak_rss_MB"] = statusMB("VmHWM");
}

void BM_floor_writeFsync(benchmark::State& state) {
    Fixture fx(static_cast<int>(state.range(0)));
    const QByteArray bytes = fx.bytes();
    const QByteArray path = QFile::encodeName(fx.file() + ".floor");
    for (auto _ : state) {
        int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) != bytes.size())
            state.SkipWithError("write");
        ::fsync(fd);
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_floor_parseJson(benchmark::State& state) {
    Fixture fx(static_cast<int>(state.range(0)));
    const QByteArray bytes = fx.bytes();
    simdjson::dom::parser parser;
    const simdjson::padded_string text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    for (auto _ : state) {
        simdjson::dom::element doc;
        if (parser.parse(text).get(doc)) state.SkipWithError("parse");
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

}  // namespace

BENCHMARK(BM_speicherSO)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_floor_writeFsync)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_holeSO)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_floor_parseJson)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
