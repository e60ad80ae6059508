// The fare from the trip clock and the odometer, the unit conversions and the speed
// warning with its hysteresis.
#include <algorithm>
#include <cmath>
#include <string>

#include "MeterFixture.hpp"

namespace {

// Sets the static AppVars inputs directly, triggers a recalculation by clock tick, position update
// or unit conversion, and then compares the resulting figures.
class MeterFare : public MeterFixture {
protected:
    // Speed `shown` in the current speed unit, as a position update would bring it.
    void showSpeed(double shown) {
        // The last speed is kept in metres per second, so the shown figure is divided by the
        // unit's factor: 72 km/h goes in as about 20. The conversion then multiplies it back and
        // runs the limit check.
        const double factor = AppVars::maseinheitgesch == "mph" ? AppVars::meter_sek_in_mph : AppVars::meter_sek_in_kmh;
        AppVars::letztspeed = shown / factor;
        AppVars::rechneMasEinheit();
    }
};

// The total is the base, plus distance times price, plus the waiting seconds beyond the free ones
// at a 3600th of the hourly price. For 120 seconds and 1.5 km that is 2.8 + 2.7 + 0.8 = 6.3. With
// 300 free seconds, second 300 still costs nothing and second 301 is the first one charged.
TEST_F(MeterFare, FollowsTheClockAndTheOdometer) {
    struct Case {
        double freieSekunden;
        int seconds;
        double km;
        double zeit, total;
    };
    // Base 2.8, 1.8 per km, 24 per hour of waiting.
    const Case cases[] = {
        {0, 0, 0, 0, 2.8},
        {0, 60, 0, 0.4, 3.2},
        {0, 120, 1.5, 0.8, 6.3},
        {300, 300, 0, 0, 2.8},
        {300, 301, 0, 24.0 / 3600, 2.8 + 24.0 / 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        AppVars::freieSekunden = c.freieSekunden;
        startTrip();
        AppVars::strecke = c.km;
        advanceSeconds(c.seconds);
        AppVars::onSekundenIntervall();  // so that second 0 is computed too
        EXPECT_EQ(AppVars::zeitzaehler->vergangeneSekunden(), c.seconds);
        EXPECT_NEAR(AppVars::gesamtpreiskm, c.km * 1.8, 1e-12);
        EXPECT_NEAR(AppVars::gesamtpreiszeit, c.zeit, 1e-12);
        EXPECT_NEAR(AppVars::gesamtbetrag, c.total, 1e-12);
    }
}

TEST_F(MeterFare, FreeSecondsRaisedMidTripKeepTheWaitingPart) {
    startTrip();
    advanceSeconds(120);
    // At 130 seconds the trip is now below the free time, and a plain recalculation would take
    // back the waiting already charged. The part stays at its 0.8 instead, which gives 2.8 + 0.8 =
    // 3.6.
    AppVars::freieSekunden = 500;
    advanceSeconds(10);
    EXPECT_NEAR(AppVars::gesamtpreiszeit, 0.8, 1e-12);
    EXPECT_NEAR(AppVars::gesamtbetrag, 3.6, 1e-12);
}

TEST_F(MeterFare, AfterTheStopTheTotalStandsWhileThePartsMove) {
    startTrip();
    advanceSeconds(60);
    AppVars::berechnunglaueft = false;
    AppVars::strecke = 2;
    // The position update recalculates the parts: 2 km make 3.6. The total keeps the 2.8 + 0.4 it
    // had when the calculation was stopped.
    fix(at(0, 0));
    EXPECT_NEAR(AppVars::gesamtpreiskm, 3.6, 1e-12);
    EXPECT_NEAR(AppVars::gesamtbetrag, 3.2, 1e-12);
}

TEST_F(MeterFare, PositionUpdatesMoveTheDistancePartAtOnce) {
    startTrip();
    // The first position is the starting point and the second lies 500 m from it. No second passes
    // in between, so the new fare can come only from the position update. The tolerance is wider
    // here because the distance is computed from coordinates.
    fix(at(0, 0));
    fix(at(0, 500));
    EXPECT_NEAR(AppVars::gesamtpreiskm, 0.5 * 1.8, 1e-6);
    EXPECT_NEAR(AppVars::gesamtbetrag, 2.8 + 0.5 * 1.8, 1e-6);
}

TEST_F(MeterFare, SpeedAndDistanceInTheChosenUnits) {
    struct Case {
        const char *speedUnit, *unit;
        double shownSpeed, shownDistance, distancePart;
    };
    // 20 m/s and 10 km; in miles the price per unit applies to the miles shown.
    const Case cases[] = {
        {"km/h", "km", 72, 10, 18},
        {"mph", "miles", 45, 10 * 0.621371192, 10 * 0.621371192 * 1.8},
    };
    // The distance driven stays in kilometres and only the displayed one is converted: 10 km show
    // as about 6.21 miles and cost about 11.18 instead of 18. The speed is a whole number, so
    // 44.74 mph shows as 45.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speedUnit);
        AppVars::maseinheitgesch = c.speedUnit;
        AppVars::unit = c.unit;
        AppVars::letztspeed = 20;
        AppVars::strecke = 10;
        AppVars::rechneMasEinheit();
        EXPECT_EQ(AppVars::anzeigespeed, c.shownSpeed);
        EXPECT_DOUBLE_EQ(AppVars::anzeigestrecke, c.shownDistance);
        EXPECT_DOUBLE_EQ(AppVars::gesamtpreiskm, c.distancePart);
    }
}

TEST_F(MeterFare, SpeedIsRoundedHalfUp) {
    // Rounding halves to the nearest even number would give 12 and 0 for the first and third case.
    const std::pair<double, double> cases[] = {{12.5, 13}, {12.49, 12}, {0.5, 1}, {0, 0}};
    for (const auto& [kmh, shown] : cases) {
        AppVars::letztspeed = kmh / 3.6;
        AppVars::rechneMasEinheit();
        EXPECT_EQ(AppVars::anzeigespeed, shown) << kmh;
    }
}

// The colour follows the limit directly, while the sound is disarmed when it plays and armed again
// only once the speed has dropped to 95 percent of the limit. This keeps a speed wavering around
// the limit from sounding again and again.
TEST_F(MeterFare, WarningTurnsRedAtOnceAndSoundsOncePerCrossing) {
    AppVars::speed_limit = 50;
    AppVars::is_speed_limit = true;
    AppVars::gwarnungakust = true;
    struct Step {
        double speed;
        bool red;
        size_t sounds;
        bool armed;
    };
    // At a limit of 50, exactly 50 is still allowed and 51 is the first speed over it. Falling to
    // 48 clears the colour but not the lock, and 47 is under 47.5, so the second 51 sounds again.
    const Step steps[] = {
        {49, false, 0, true}, {50, false, 0, true},  {51, true, 1, false},
        {55, true, 1, false}, {48, false, 1, false},  // 48 > 47.5: not re-armed
        {47, false, 1, true}, {51, true, 2, false},
    };
    for (const auto& s : steps) {
        showSpeed(s.speed);
        // Ends a sound that is still playing, which would otherwise suppress the one for the next
        // crossing.
        fakes.sound.finishAll();
        SCOPED_TRACE(s.speed);
        EXPECT_EQ(AppVars::gcolor, s.red ? AppVars::red : AppVars::black);
        EXPECT_EQ(fakes.sound.plays.size(), s.sounds);
        EXPECT_EQ(AppVars::warnungakdarfspielen, s.armed);
    }
    EXPECT_EQ(fakes.sound.plays.front(), "assets/sound/warning.wav");
}

TEST_F(MeterFare, NoSecondSoundWhileOnePlays) {
    AppVars::speed_limit = 50;
    AppVars::is_speed_limit = true;
    AppVars::gwarnungakust = true;
    // 40 re-arms the warning, so 52 is a second crossing; it stays silent only because the first
    // sound has not finished.
    for (double v : {51.0, 40.0, 52.0}) showSpeed(v);
    EXPECT_EQ(fakes.sound.plays.size(), 1u);
    fakes.sound.finishAll();
    for (double v : {40.0, 52.0}) showSpeed(v);
    EXPECT_EQ(fakes.sound.plays.size(), 2u);
}

TEST_F(MeterFare, SignReArmsAtTheBandWithTheSoundOff) {
    AppVars::speed_limit = 100;
    AppVars::is_speed_limit = true;
    AppVars::darfSpeedanzeigen = false;
    AppVars::warnungakdarfspielen = false;
    // The band for a limit of 100 begins at 95: 96 is still above it, while 95 itself re-arms the
    // sign.
    showSpeed(96);
    EXPECT_FALSE(AppVars::darfSpeedanzeigen);
    showSpeed(101);
    EXPECT_EQ(AppVars::gcolor, AppVars::red);
    showSpeed(95);
    EXPECT_TRUE(AppVars::darfSpeedanzeigen);
    EXPECT_FALSE(AppVars::warnungakdarfspielen);  // the sound re-arms only while it is on
    EXPECT_TRUE(fakes.sound.plays.empty());
}

// The sound setting alone has no effect: without an active limit, speeds far above it bring
// neither colour nor sound.
TEST_F(MeterFare, InactiveLimitNeverWarns) {
    AppVars::speed_limit = 50;
    AppVars::gwarnungakust = true;
    for (double v : {80.0, 120.0}) {
        showSpeed(v);
        EXPECT_EQ(AppVars::gcolor, AppVars::black);
    }
    EXPECT_TRUE(fakes.sound.plays.empty());
}

TEST_F(MeterFare, WithoutASoundServiceTheFigureStillTurnsRed) {
    rt::Platform p = fakes.services();
    p.sound = nullptr;
    fakes.install(p);
    AppVars::speed_limit = 50;
    AppVars::is_speed_limit = true;
    AppVars::gwarnungakust = true;
    showSpeed(60);
    EXPECT_EQ(AppVars::gcolor, AppVars::red);
    // 40 is below the 47.5 of the band, so the arming works the same with nothing to play the
    // sound on.
    showSpeed(40);
    EXPECT_TRUE(AppVars::warnungakdarfspielen);
}

// The four fields are wrong in different ways: null, negative, infinite and negative again. Each
// takes its own default, and the start reports them together.
TEST_F(MeterFare, StoredTariffValuesThatAreNoNumbersOfZeroOrMoreTakeTheirDefaults) {
    rt::Value rec;
    rec.set("grundpreis", rt::Value());  // null, as not-a-number is stored
    rec.set("preis", rt::Value(-1.8));
    rec.set("wartezeit", rt::Value(HUGE_VAL));
    rec.set("freieSekunden", rt::Value(-300));  // would charge waiting that never happened
    fakes.stores.content("taximeter")["speichern"] = rec;
    testing::internal::CaptureStderr();
    // The reset drops the values in memory, so that start() has to take them from the record just
    // placed in the store.
    AppVars::resetForTest();
    AppVars::start();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(AppVars::grundpreis, 2.8);
    EXPECT_EQ(AppVars::preis, 1.8);
    EXPECT_EQ(AppVars::wartezeit, 24);
    EXPECT_EQ(AppVars::freieSekunden, 0);
    // One line names them all.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    for (const char* name : {"grundpreis", "preis", "wartezeit", "freieSekunden"})
        EXPECT_NE(said.find(name), std::string::npos) << name;

    // Good values are taken as they are, silently.
    rec.set("grundpreis", rt::Value(0));
    rec.set("preis", rt::Value(2.5));
    rec.set("wartezeit", rt::Value(30));
    rec.set("freieSekunden", rt::Value(60));
    fakes.stores.content("taximeter")["speichern"] = rec;
    testing::internal::CaptureStderr();
    AppVars::resetForTest();
    AppVars::start();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Zero is a valid price and must not be mistaken for a missing one and replaced by 2.8.
    EXPECT_EQ(AppVars::grundpreis, 0);
    EXPECT_EQ(AppVars::preis, 2.5);
    EXPECT_EQ(AppVars::wartezeit, 30);
    EXPECT_EQ(AppVars::freieSekunden, 60);
}

TEST_F(MeterFare, AFarePartThatWouldNotBeFiniteKeepsItsLastValue) {
    startTrip();
    AppVars::strecke = 2;
    advanceSeconds(60);
    // The last good values are 3.6 for 2 km, 0.4 for a minute and 6.8 in total.
    const double km = AppVars::gesamtpreiskm, zeit = AppVars::gesamtpreiszeit, total = AppVars::gesamtbetrag;
    AppVars::preis = 1e308;  // a price no screen should let through, times 2 km
    AppVars::wartezeit = HUGE_VAL;
    // One tick recalculates everything. The price times 2 km overflows to infinity and the waiting
    // price is infinite already, so both parts are refused and the total stays as it was.
    advanceSeconds(1);
    EXPECT_EQ(AppVars::gesamtpreiskm, km);
    EXPECT_EQ(AppVars::gesamtpreiszeit, zeit);
    EXPECT_EQ(AppVars::gesamtbetrag, total);
    EXPECT_TRUE(std::isfinite(AppVars::gesamtbetrag));
}

}  // namespace
