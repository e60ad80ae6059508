// Arbitrary bytes as an NMEA log, replayed through Qt's NMEA parser into the meter. Beyond
// not crashing: every fix handed over is in range, and no odometer, speed or fare value
// of the engine ever becomes not-a-number or infinite.
#include <QCoreApplication>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "eigeneKlasse/AppVars.hpp"
#include "platform/qt/position/QtReplayPositionSource.hpp"

namespace {
void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "nmea_replay: %s\n", what);
    std::abort();
}

bool isFinite(double x) { return std::isfinite(x); }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);  // the parser's timers want one
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    AppVars::resetForTest();
    AppVars::berechnunglaueft = true;
    AppVars::gesamtbetrag = AppVars::grundpreis;
    QtReplayPositionSource source(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), 1);
    source.start([](const rt::PositionUpdate& u) {
        require(isFinite(u.latitude) && std::fabs(u.latitude) <= 90, "latitude out of range");
        require(isFinite(u.longitude) && std::fabs(u.longitude) <= 180, "longitude out of range");
        require(std::isnan(u.horizontalAccuracy) || (isFinite(u.horizontalAccuracy) && u.horizontalAccuracy >= 0),
                "accuracy neither unknown nor a finite number >= 0");
        require(u.speedReported || u.speed == 0, "an unreported speed that is not 0");
        require(isFinite(u.speed) && u.speed >= 0, "speed not a finite number >= 0");
        AppVars::onGeoUpdate(u);
        require(isFinite(AppVars::strecke) && AppVars::strecke >= 0, "odometer");
        require(isFinite(AppVars::anzeigestrecke), "odometer shown");
        require(isFinite(AppVars::letztspeed) && isFinite(AppVars::anzeigespeed), "speed");
        require(
            isFinite(AppVars::gesamtpreiskm) && isFinite(AppVars::gesamtpreiszeit) && isFinite(AppVars::gesamtbetrag),
            "fare");
    });
    source.runToEnd();
    require(source.finished(), "replay did not finish");
    return 0;
}
