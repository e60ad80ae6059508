// The demo drive replayed through the receiver's parser into a trip: its trace keeps few of
// the fixes, yet the path through them is as long as the odometer says the car went.
#include <gtest/gtest.h>

#include <cstdio>

#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Odometer.hpp"
#include "platform/qt/position/QtReplayPositionSource.hpp"
#include "support/Fakes.hpp"

namespace {

const std::string kDemo = std::string(QUENTARO_ASSET_DIR_FOR_TESTS) + "/demo/demo_drive.nmea";

TEST(TraceReplay, TheDemoDrivesTraceIsSmallAndTrueToItsLength) {
    AppVars::resetForTest();
    support::FakePlatform fakes;
    QString error;
    auto source = QtReplayPositionSource::fromFile(QString::fromStdString(kDemo), 1, &error);
    ASSERT_TRUE(source) << error.toStdString();
    ASSERT_TRUE(AppVars::tripTrace.begin("traces/demo"));
    int fixes = 0;
    source->start([&](const rt::PositionUpdate& u) {
        ++fixes;
        AppVars::onGeoUpdate(u);
    });
    source->runToEnd();
    AppVars::tripTrace.finish();

    const auto& points = fakes.traces.traces["traces/demo"].points;
    double km = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        km += Odometer::greatCircleKm(points[i - 1].latitude, points[i - 1].longitude, points[i].latitude,
                                      points[i].longitude);
    const double seconds = (points.back().ms - points.front().ms) / 1000.0;
    std::printf("demo drive: %d fixes, %zu kept over %.0f s; path %.3f km, odometer %.3f km\n", fixes, points.size(),
                seconds, km, AppVars::strecke);
    // At least one point each 10 s, and far fewer than the fixes.
    EXPECT_GE(points.size(), static_cast<std::size_t>(seconds / 10));
    EXPECT_LE(points.size(), static_cast<std::size_t>(fixes / 3));
    // The corners cut and the jump it dropped change its length by little.
    EXPECT_NEAR(km, AppVars::strecke, AppVars::strecke * 0.03);
    AppVars::resetForTest();
}

}  // namespace
