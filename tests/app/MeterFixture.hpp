#pragma once
// A started application state on a virtual clock, with a position sensor the test feeds
// and a sound service that holds each playback until the test finishes it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Zeitcounter.hpp"
#include "runtime/Clock.hpp"
#include "runtime/Services.hpp"
#include "runtime/Stage.hpp"

class MeterFixture : public ::testing::Test {
protected:
    struct Sensor : rt::PositionSource {
        std::function<void(const rt::PositionUpdate&)> deliver;
        int interval = 0;
        bool available() const override { return true; }
        void setUpdateInterval(int ms) override { interval = ms; }
        void start(std::function<void(const rt::PositionUpdate&)> fn) override { deliver = std::move(fn); }
    };
    struct Sound : rt::SoundService {
        std::vector<std::string> played;
        std::vector<std::function<void()>> pending;
        void play(const std::string& asset, std::function<void()> done) override {
            played.push_back(asset);
            pending.push_back(std::move(done));
        }
        void finishAll() {
            auto done = std::move(pending);
            pending.clear();
            for (auto& fn : done) fn();
        }
    };

    void SetUp() override {
        AppVars::resetForTest();
        stage = std::make_shared<rt::Stage>(clock);
        rt::Platform p;
        p.stage = stage.get();
        p.position = &sensor;
        p.sound = &sound;
        rt::setPlatform(p);
        AppVars::start();
    }
    void TearDown() override {
        AppVars::resetForTest();
        rt::setPlatform({});
    }

    // A point `north` and `east` metres from the base point, on the meter's own sphere.
    static constexpr double kBaseLat = 52.52, kBaseLon = 13.405;
    static rt::PositionUpdate at(double north, double east, double accuracy = 5, double speed = 5) {
        constexpr double r = 6378137.0, deg = 180 / std::numbers::pi;
        rt::PositionUpdate u;
        u.latitude = kBaseLat + north / r * deg;
        u.longitude = kBaseLon + east / (r * std::cos(kBaseLat / deg)) * deg;
        u.horizontalAccuracy = accuracy;
        u.speed = speed;
        return u;
    }
    void fix(const rt::PositionUpdate& u) { sensor.deliver(u); }

    // The trip start as the trip recording does it.
    void startTrip() {
        AppVars::strecke = 0;
        AppVars::zeitzaehler->reset();
        AppVars::zeitzaehler->start();
        AppVars::gesamtbetrag = AppVars::grundpreis;
        AppVars::gesamtpreiskm = AppVars::gesamtpreiszeit = 0;
        AppVars::berechnunglaueft = true;
        AppVars::recording = true;
    }
    void advanceSeconds(double s) { stage->frame(clock.now() + static_cast<std::int64_t>(s * 1000)); }

    rt::Clock clock;
    std::shared_ptr<rt::Stage> stage;
    Sensor sensor;
    Sound sound;
};
