// Position updates: the spike guard, the accuracy limit, the 50 m steps, the jump guard,
// and how a trip was measured.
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

TEST_F(MeterPosition, OnlyAnIsolatedZeroSpeedAfterFastDrivingIsDropped) {
    struct Step {
        double north, speed;
        bool accepted;
    };
    // A zero right after 12 m/s is a glitch; the zero after it is a real stop (braking
    // to a red light), and so is every further one. After fast driving again the next
    // lone zero is a glitch again.
    const Step steps[] = {
        {0, 12, true},  {100, 12, true}, {200, 0, false}, {200, 0, true},
        {200, 0, true}, {300, 12, true}, {400, 0, false}, {500, 12, true},
    };
    for (const auto& s : steps) {
        const double lat = AppVars::letztlat, km = AppVars::strecke, shown = AppVars::anzeigespeed;
        const double spd = AppVars::letztspeed;
        fix(at(s.north, 0, 5, s.speed));
        SCOPED_TRACE(s.north);
        if (s.accepted) {
            EXPECT_EQ(AppVars::letztspeed, s.speed);
            EXPECT_EQ(AppVars::anzeigespeed, std::round(s.speed * 3.6));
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

TEST_F(MeterPosition, FixesThatConfirmAFarPlaceMoveTheReferencePoint) {
    // Five fixes in a row beyond 1 km from the reference point, each within 1 km of the
    // one before, confirm a new place. The gap is counted when a car could have driven
    // it: at most 200 km/h on the straight line, in at most 30 minutes, from a place that
    // two fixes have shown.
    struct Case {
        const char* what;
        int fixesBefore;    // at the reference point, a second after each other
        double gapSeconds;  // from the last fix at the reference to the first far one
        double farEast[6];  // metres; NAN: no more fixes
        double km;          // odometer after the far fixes
        bool moved;         // the reference point follows them there
    };
    const double no = NAN;
    const Case cases[] = {
        {"tunnel of 90 s, 1.5 km", 2, 90, {1500, 1514, 1528, 1542, 1556, no}, 1.556, true},
        {"placeholder fix: 1.5 km in 2 s", 2, 1, {1500, 1500, 1500, 1500, 1500, no}, 0, true},
        {"stale first fix, 10 minutes old", 1, 600, {3000, 3010, 3020, 3030, 3040, no}, 0, true},
        {"gap of 40 minutes", 2, 2400, {3000, 3010, 3020, 3030, 3040, no}, 0, true},
        {"four far fixes are a jump", 2, 90, {1500, 1514, 1528, 1542, no, no}, 0, false},
        {"scattered far fixes", 2, 90, {1500, -1500, 3000, -3000, 1500, -1500}, 0, false},
        {"a fix near the reference in between", 2, 90, {1500, 1514, 30, 1528, 1542, 1556}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppVars::resetForTest();
        AppVars::start();
        auto timed = [](double east, double seconds) {
            rt::PositionUpdate u = at(0, east, 5, 14);
            u.timestamp.ms = 1778751000000 + static_cast<std::int64_t>(seconds * 1000);
            return u;
        };
        for (int i = 0; i < c.fixesBefore; ++i) fix(timed(20.0 * i, i));
        double t = c.fixesBefore - 1 + c.gapSeconds;
        for (double east : c.farEast)
            if (!std::isnan(east)) fix(timed(east, t++));
        EXPECT_NEAR(AppVars::strecke, c.km, 1e-6);
        EXPECT_EQ(AppVars::zwischenlon > at(0, 1000).longitude, c.moved);
        // From a moved reference point the next step counts as any other.
        const double before = AppVars::strecke, lastEast = c.farEast[4];
        if (c.moved) {
            fix(timed(lastEast + 60, t));
            EXPECT_NEAR(AppVars::strecke - before, 0.06, 1e-6);
        }
    }
}

TEST_F(MeterPosition, ATripStartsFromTheCurrentPositionWhenTheReferencePointIsFarBehind) {
    struct Case {
        double east;       // of the current position; the reference point is at 0
        double reference;  // east of the reference point after the trip start
    };
    // 1.2 km: left behind by a jump, the trip starts from where the car is. 30 m: the
    // trip's first step is measured from the reference point, as always.
    for (const Case c : {Case{1200, 1200}, Case{30, 0}}) {
        SCOPED_TRACE(c.east);
        AppVars::resetForTest();
        AppVars::start();
        fix(at(0, 0));
        fix(at(0, c.east));
        startTrip();
        AppVars::jumpReferenceToTripStart();
        EXPECT_EQ(AppVars::zwischenlon, at(0, c.reference).longitude);
        EXPECT_EQ(AppVars::strecke, 0);
        fix(at(0, c.reference + 60));
        EXPECT_NEAR(AppVars::strecke, 0.06, 1e-6);
    }
    // With a speed: the trip does not measure the straight line from the fix before.
    AppVars::resetForTest();
    AppVars::start();
    auto timed = [](double east, double seconds) {
        rt::PositionUpdate u = at(0, east, 5, 14);
        u.speedReported = true;
        u.timestamp.ms = 1778751000000 + static_cast<std::int64_t>(seconds * 1000);
        return u;
    };
    fix(timed(0, 0));
    fix(timed(1200, 60));
    startTrip();
    AppVars::jumpReferenceToTripStart();
    for (int i = 1; i <= 3; ++i) fix(timed(1200 + 14 * i, 60 + i));
    EXPECT_NEAR(AppVars::strecke, 0.028, 1e-6);  // two fixes at 14 m/s start the count
}

// A receiver whose speed drops out for a while and comes back: the steps measure the
// stretch without speed, and the part-step they left open counts once the speed rule
// starts again, so the car's path along a straight road is counted whole.
TEST_F(MeterPosition, ThePartStepLeftWhenTheSpeedReturnsCounts) {
    constexpr double kSpeed = 9;  // m/s, one fix a second
    auto timed = [](int second, bool speedReported) {
        rt::PositionUpdate u = at(0, kSpeed * second, 5, speedReported ? kSpeed : 0);
        u.speedReported = speedReported;
        u.timestamp.ms = 1778751000000 + second * 1000;
        return u;
    };
    // Seconds 0-5 with speed, 6-24 without (the steps take over after 10 s), 25-26 with.
    for (int second = 0; second <= 26; ++second) fix(timed(second, second <= 5 || second >= 25));
    EXPECT_NEAR(AppVars::strecke, kSpeed * 26 / 1000, 1e-4);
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

// The rule that measured most of the trip's fixes, and the share of its seconds with a
// fix in them or in the second before; a break's seconds are no trip seconds.
TEST_F(MeterPosition, ATripNamesHowItWasMeasured) {
    struct Case {
        const char* what;
        const char* seconds;  // a trip second each: 's' a fix with speed, 'p' one without, '-' none
        Odometer::Rule rule;
        double share;
    };
    const Case cases[] = {
        {"a fix every second, with speed", "ssssssssss", Odometer::Rule::Speed, 100},
        {"a fix every other second", "s-s-s-s-s-", Odometer::Rule::Speed, 100},
        {"a tunnel of 5 s", "sssss-----sssss", Odometer::Rule::Speed, 100.0 * 11 / 15},
        {"mostly without speed", "pppps", Odometer::Rule::Positions, 100},
        {"no fix at all", "----", Odometer::Rule::Unknown, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startTrip();
        double north = 0;
        for (const char* k = c.seconds; *k; ++k) {
            if (*k != '-') {
                rt::PositionUpdate u = at(north += 10, 0);
                u.speedReported = *k == 's';
                fix(u);
            }
            advanceSeconds(1);
        }
        EXPECT_EQ(AppVars::tripRule(), c.rule);
        EXPECT_DOUBLE_EQ(AppVars::tripFixShare(), c.share);
    }
    AppVars::startTripMeasure();
    EXPECT_TRUE(std::isnan(AppVars::tripFixShare()));  // no second yet
}

}  // namespace
