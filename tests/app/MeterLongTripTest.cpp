// A 100-hour trip with position updates at 10 Hz, in virtual time: the clock stays exact,
// the fare follows clock and odometer, and the heap does not grow.
#include <malloc.h>

#include <cmath>

#include "MeterFixture.hpp"

namespace {

class MeterLongTrip : public MeterFixture {
protected:
    // Round a square block of 1 km sides at 10 m/s, one update every 100 ms.
    static rt::PositionUpdate onBlock(std::int64_t step);
};

rt::PositionUpdate MeterLongTrip::onBlock(std::int64_t step) {
    const double s = static_cast<double>(step % 4000);
    const int side = static_cast<int>(s / 1000);
    const double along = std::fmod(s, 1000.0);
    const double north[] = {along, 1000, 1000 - along, 0};
    const double east[] = {0, along, 1000, 1000 - along};
    return at(north[side], east[side], 4, 10);
}

std::size_t heapInUse() { return mallinfo2().uordblks; }

TEST_F(MeterLongTrip, HundredHoursAtTenHertz) {
    startTrip();
    constexpr std::int64_t kUpdates = 100LL * 3600 * 10;
    [[maybe_unused]] std::size_t heapAtTenHours = 0;
    for (std::int64_t i = 1; i <= kUpdates; ++i) {
        time.advance(100, 100);
        fix(onBlock(i));
        if (i == kUpdates / 10) heapAtTenHours = heapInUse();
    }
    EXPECT_EQ(AppVars::zeitzaehler->vergangeneSekunden(), 360000);
    EXPECT_EQ(AppVars::zeitzaehler->ausgabe(), "100:00:00");
    // 10 m/s for 100 h; the 50 m chords cut each corner by some metres.
    EXPECT_GT(AppVars::strecke, 3600.0 * 0.98);
    EXPECT_LE(AppVars::strecke, 3600.0);
    EXPECT_NEAR(AppVars::gesamtbetrag, 2.8 + AppVars::strecke * 1.8 + 360000 * 24.0 / 3600, 1e-6);
#ifndef __SANITIZE_ADDRESS__  // the sanitizer's quarantine keeps freed blocks
    EXPECT_LT(heapInUse(), heapAtTenHours + 64 * 1024);
#endif
}

}  // namespace
