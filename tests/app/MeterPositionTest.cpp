// Position updates: the spike guard, the accuracy limit, the 50 m steps, the jump guard.
#include <cmath>

#include "MeterFixture.hpp"

namespace {

class MeterPosition : public MeterFixture {};

TEST_F(MeterPosition, SensorIsStartedAtTheRequestedInterval) {
    EXPECT_EQ(fakes.position.intervals, std::vector<int>{100});
    EXPECT_FALSE(AppVars::gpsstatus);
    fix(at(0, 0));
    EXPECT_TRUE(AppVars::gpsstatus);
}

TEST_F(MeterPosition, ZeroSpeedAfterFastDrivingIsDroppedWholeUntilAPositiveSpeedIsAccepted) {
    struct Step {
        double north, speed;
        bool accepted;
    };
    // Zeros right after 12 m/s are glitches, the repeat too; once 4 m/s is accepted a
    // zero is a real stop.
    const Step steps[] = {
        {0, 12, true}, {100, 12, true}, {200, 0, false}, {300, 0, false}, {300, 4, true}, {400, 0, true},
    };
    for (const auto& s : steps) {
        const double lat = AppVars::letztlat, km = AppVars::strecke, shown = AppVars::anzeigespeed;
        const double spd = AppVars::letztspeed;
        fix(at(s.north, 0, 5, s.speed));
        SCOPED_TRACE(s.north);
        if (s.accepted) {
            EXPECT_EQ(AppVars::letztspeed, s.speed);
            EXPECT_EQ(AppVars::letztlat, at(s.north, 0).latitude);
        } else {
            EXPECT_EQ(AppVars::letztspeed, spd);
            EXPECT_EQ(AppVars::letztlat, lat);
            EXPECT_EQ(AppVars::strecke, km);
            EXPECT_EQ(AppVars::anzeigespeed, shown);
        }
    }
}

TEST_F(MeterPosition, ZeroSpeedAfterSlowDrivingIsHandled) {
    fix(at(0, 0, 5, 9.9));
    fix(at(60, 0, 5, 0));
    EXPECT_EQ(AppVars::letztspeed, 0);
    EXPECT_EQ(AppVars::anzeigespeed, 0);
    EXPECT_NEAR(AppVars::strecke, 0.06, 1e-6);
}

TEST_F(MeterPosition, AccuracyIsRoundedToCentimetresBeforeTheLimit) {
    struct Case {
        double accuracy;
        bool accepted;
        double stored;
    };
    const Case cases[] = {{45.004, true, 45.0}, {45.006, false, 0}, {3.14159, true, 3.14}, {0.125, true, 0.13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accuracy);
        AppVars::acc = AppVars::letztacc = 6;
        fix(at(10, 10, c.accuracy, 7.5));
        EXPECT_EQ(AppVars::letztspeed, 7.5);  // taken before the limit
        EXPECT_DOUBLE_EQ(AppVars::acc, c.accepted ? c.stored : 6);
        EXPECT_DOUBLE_EQ(AppVars::letztacc, c.accepted ? c.stored : 6);
    }
}

TEST_F(MeterPosition, BadAccuracyChangesOnlyTheSpeed) {
    fix(at(0, 0, 5, 3));
    fix(at(200, 0, 60, 8));
    EXPECT_EQ(AppVars::letztspeed, 8);
    EXPECT_EQ(AppVars::letztlat, at(0, 0).latitude);
    EXPECT_EQ(AppVars::strecke, 0);
    EXPECT_EQ(AppVars::anzeigespeed, std::round(3 * 3.6));
}

TEST_F(MeterPosition, ShortStepsAddUpFromTheReferencePoint) {
    // The first fix sets the reference point; 30 m steps count every second time, 60 m.
    const double expectedKm[] = {0, 0, 0.06, 0.06, 0.12, 0.12};
    for (int i = 0; i < 6; ++i) {
        fix(at(30.0 * i, 0));
        EXPECT_NEAR(AppVars::strecke, expectedKm[i], 1e-6) << "step " << i;
    }
    EXPECT_EQ(AppVars::ersterlat, at(0, 0).latitude);
    EXPECT_EQ(AppVars::zwischenlat, at(120, 0).latitude);
    EXPECT_EQ(AppVars::letzterlat, at(150, 0).latitude);
}

TEST_F(MeterPosition, JumpAwayIsNotCountedAndTheReturnCountsFromTheOldReference) {
    fix(at(0, 0, 5, 4));
    const double shown = AppVars::anzeigespeed;
    for (double north : {1200.0, 1100.0}) {
        fix(at(north, 0, 5, 30));
        EXPECT_EQ(AppVars::letztlat, at(north, 0).latitude);  // the position follows
        EXPECT_EQ(AppVars::strecke, 0);
        EXPECT_EQ(AppVars::anzeigespeed, shown);
        EXPECT_EQ(AppVars::zwischenlat, at(0, 0).latitude);
        EXPECT_EQ(AppVars::letzterlat, at(0, 0).latitude);
    }
    fix(at(300, 0, 5, 8));
    EXPECT_NEAR(AppVars::strecke, 0.3, 1e-6);
    EXPECT_EQ(AppVars::anzeigespeed, std::round(8 * 3.6));
}

TEST_F(MeterPosition, IdenticalAndNearlyIdenticalPointsAddNothing) {
    fix(at(0, 0));
    for (double north : {0.0, 0.0, 1e-7, 1e-9, 0.0}) {
        fix(at(north, north));
        EXPECT_TRUE(std::isfinite(AppVars::strecke));
        EXPECT_EQ(AppVars::strecke, 0);
    }
    // Identical points still reach the unit conversion and the fare.
    EXPECT_EQ(AppVars::letzterlat, at(0, 0).latitude);
    fix(at(50, 0));
    EXPECT_NEAR(AppVars::strecke, 0.05, 1e-6);
}

TEST_F(MeterPosition, StandingStillDuringATripKeepsTheOdometerAtZero) {
    fix(at(0, 0));
    fix(at(500, 0));
    startTrip();
    for (int i = 0; i < 50; ++i) fix(at(500 + (i % 2 ? 3 : -3), (i % 3) - 1.0, 5, 0.1));
    EXPECT_EQ(AppVars::strecke, 0);
}

}  // namespace
