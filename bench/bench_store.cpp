// Saving and loading the state with many stored routes, each beside its floor measured in
// turns with it (ratio): writing the same bytes durably (write, fsync, rename, fsync of
// the folder), and reading and parsing the file with simdjson alone. The load also
// reports the process's resident memory with the routes in it (rss_MB) and its peak; the
// window's share of a save is the time speicherSO holds its caller. A save with trips
// waiting for the fleet's database holds them once more, in the outbox (second argument).
// BM_holeSO_memory measures a load's peak memory per byte of a file of about 64 MB.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <simdjson.h>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>

#include "VO/PositionVO.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "runtime/Uuid.hpp"
#include "store/FileStore.hpp"

namespace {

struct Fixture {
    QTemporaryDir dir;
    store::FileStoreProvider stores{dir.path().toStdString()};
    QString file() const { return QDir(dir.path()).filePath("taximeter.json"); }

    // The state with `n` routes of the kind a day's work produces, the first `queued` of
    // them waiting in the fleet's outbox, and `positions` stored places without an
    // address, saved once.
    explicit Fixture(int n, int queued = 0, int positions = 0) {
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
            r->tripid(rt::newUuid());
            if (i < queued) AppVars::fleetTrips.push_back(r);
            AppVars::routeArray.push_back(std::move(r));
        }
        for (int i = 0; i < positions; ++i) {
            auto place = std::make_shared<PositionVO>();
            place->adresse("");
            place->genauigkeit("(accuracy: 5 meter)");
            place->date(rt::Date{t0.ms + i * 60000LL});
            place->letztlat(52.520008 + i * 1e-6);
            place->letztlon(13.404954 - i * 1e-6);
            AppVars::positionarr.push_back(std::move(place));
        }
        if (queued > 0) AppVars::fleetMeterId = rt::newUuid();
        AppVars::speicherSO();
        AppVars::speicherSOWarten();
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

// A line of /proc/self/status in MB ("VmRSS", "VmHWM").
double statusMB(const std::string& name) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(name + ":", 0) == 0) return std::stod(line.substr(name.size() + 1)) / 1024.0;
    return 0;
}

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// The floor of a save: the same bytes written durably as the store does it (temporary
// file, write, fsync, rename, fsync of the folder).
void writeDurably(const QByteArray& bytes, const QByteArray& folder, const QByteArray& path) {
    const QByteArray temp = path + ".floor";
    int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) != bytes.size()) std::abort();
    ::fsync(fd);
    ::close(fd);
    ::rename(temp.constData(), path.constData());
    int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dir);
    ::close(dir);
}

// The floor of a load: the file read and parsed by simdjson alone.
void readAndParse(const QByteArray& path, simdjson::dom::parser& parser) {
    simdjson::padded_string text;
    if (simdjson::padded_string::load(path.toStdString()).get(text)) std::abort();
    simdjson::dom::element doc;
    if (parser.parse(text).get(doc)) std::abort();
    benchmark::DoNotOptimize(doc);
}

// Times `run` and `floor` in turns, so that both see the same load of the machine:
// the benchmark's time is the run's, `ratio` is run / floor. `prepare` comes before each
// run, untimed.
template <class Prepare, class Run, class Floor>
void againstFloor(benchmark::State& state, Prepare prepare, Run run, Floor floor) {
    double runMs = 0, floorMs = 0;
    for (auto _ : state) {
        prepare();
        auto t = Clock::now();
        run();
        const double r = msSince(t);
        t = Clock::now();
        floor();
        floorMs += msSince(t);
        runMs += r;
        state.SetIterationTime(r / 1000);
    }
    state.counters["floor_ms"] = floorMs / static_cast<double>(state.iterations());
    state.counters["ratio"] = runMs / floorMs;
}

// A whole save: made on the caller's thread, encoded and written on the store's, waited for.
void BM_speicherSO(benchmark::State& state) {
    Fixture fx(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const QByteArray bytes = fx.bytes();
    const QByteArray folder = QFile::encodeName(fx.dir.path()), path = QFile::encodeName(fx.file() + ".copy");
    againstFloor(
        state, [] {},
        [] {
            AppVars::speicherSO();
            AppVars::speicherSOWarten();
        },
        [&] { writeDurably(bytes, folder, path); });
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// What a save costs the window's thread: the time speicherSO holds its caller, the longest
// of all (max_ms) beside the mean.
void BM_speicherSO_windowThread(benchmark::State& state) {
    Fixture fx(static_cast<int>(state.range(0)));
    double longest = 0;
    for (auto _ : state) {
        const auto t = Clock::now();
        AppVars::speicherSO();
        const double ms = msSince(t);
        longest = std::max(longest, ms);
        state.SetIterationTime(ms / 1000);
        state.PauseTiming();
        AppVars::speicherSOWarten();
        state.ResumeTiming();
    }
    state.counters["max_ms"] = longest;
}

// The load beside two floors: simdjson's parser made once and kept (ratio), and made for
// each read as a start does (ratio_fresh_parser).
void BM_holeSO(benchmark::State& state) {
    Fixture fx(static_cast<int>(state.range(0)));
    const auto routes = AppVars::routeArray.size();
    const QByteArray path = QFile::encodeName(fx.file());
    simdjson::dom::parser kept;
    double freshMs = 0;
    againstFloor(
        state,
        [&] {
            AppVars::resetForTest();  // empty lists, store closed: as at a start
            const auto t = Clock::now();
            simdjson::dom::parser fresh;
            readAndParse(path, fresh);
            freshMs += msSince(t);
        },
        [&] {
            AppVars::holeSO();  // opens the store (reads and parses the file) and rebuilds the lists
            if (AppVars::routeArray.size() != routes) state.SkipWithError("routes lost");
        },
        [&] { readAndParse(path, kept); });
    state.counters["ratio_fresh_parser"] =
        state.counters["ratio"] * state.counters["floor_ms"] * static_cast<double>(state.iterations()) / freshMs;
    state.SetBytesProcessed(state.iterations() * fx.bytes().size());
    state.counters["rss_MB"] = statusMB("VmRSS");
    state.counters["peak_rss_MB"] = statusMB("VmHWM");
}

// Resets the process's peak resident memory (VmHWM) to what it holds now.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// What a load costs in memory, per byte of the file, for a file of about 64 MB of routes
// (argument 0) or of positions without an address (1): the peak over the resident memory
// before it (peak_per_file_byte, the text, the parser's index and the records at once) and
// what stays once the reader has let the text go (kept_per_file_byte).
void BM_holeSO_memory(benchmark::State& state) {
    constexpr double kFileBytes = 64e6;
    const bool positions = state.range(0) == 1;
    // The bytes of one record as the writer writes it, from a small file.
    const auto fileOf = [&](int n) { return positions ? Fixture(0, 0, n).bytes().size() : Fixture(n).bytes().size(); };
    const double perRecord = static_cast<double>(fileOf(2000) - fileOf(1000)) / 1000;
    const int n = static_cast<int>(kFileBytes / perRecord);
    Fixture fx(positions ? 0 : n, 0, positions ? n : 0);
    const auto fileBytes = static_cast<double>(fx.bytes().size());
    double peak = 0, kept = 0;
    for (auto _ : state) {
        AppVars::resetForTest();  // empty lists, store closed: as at a start
        malloc_trim(0);
        const double before = statusMB("VmRSS");
        resetPeak();
        const auto t = Clock::now();
        AppVars::holeSO();
        state.SetIterationTime(msSince(t) / 1000);
        const std::size_t count = positions ? AppVars::positionarr.size() : AppVars::routeArray.size();
        if (count != static_cast<std::size_t>(n)) state.SkipWithError("records lost");
        peak = std::max(peak, statusMB("VmHWM") - before);
        kept = std::max(kept, statusMB("VmRSS") - before);
    }
    state.counters["file_MB"] = fileBytes / 1e6;
    state.counters["peak_MB"] = peak;
    state.counters["peak_per_file_byte"] = peak * (1 << 20) / fileBytes;
    state.counters["kept_per_file_byte"] = kept * (1 << 20) / fileBytes;
}

}  // namespace

// Routes, and trips of them waiting for the fleet: none, the one just recorded, a week's
// work offline.
BENCHMARK(BM_speicherSO)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({1000, 350})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_speicherSO_windowThread)->Arg(100000)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_holeSO)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_holeSO_memory)->Arg(0)->Arg(1)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
