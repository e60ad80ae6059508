#pragma once
// A started application state on virtual time, with the fake position sensor and the
// fake sound service (each playback holds until the test finishes it).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Zeitcounter.hpp"
#include "support/Fakes.hpp"
#include "support/NearBase.hpp"
#include "support/VirtualTime.hpp"

class MeterFixture : public ::testing::Test {
protected:
    void SetUp() override {
        AppVars::resetForTest();
        AppVars::start();
    }
    void TearDown() override { AppVars::resetForTest(); }

    // A point `north` and `east` metres from the base point, on the meter's own sphere.
    static constexpr double kBaseLat = support::kBaseLat, kBaseLon = support::kBaseLon;
    static rt::PositionUpdate at(double north, double east, double accuracy = 5, double speed = 5) {
        return support::nearBase(north, east, accuracy, speed);
    }
    void fix(const rt::PositionUpdate& u) { fakes.position.feed(u); }

    // The trip start as the trip recording does it.
    void startTrip() {
        AppVars::strecke = 0;
        AppVars::startTripMeasure();
        AppVars::zeitzaehler->reset();
        AppVars::zeitzaehler->start();
        AppVars::gesamtbetrag = AppVars::grundpreis;
        AppVars::gesamtpreiskm = AppVars::gesamtpreiszeit = 0;
        AppVars::berechnunglaueft = true;
        AppVars::recording = true;
    }
    void advanceSeconds(double s) { time.advance(static_cast<std::int64_t>(s * 1000), 100); }

    support::VirtualTime time;
    support::FakePlatform fakes{&time.stage};
};
