// Start-up and lifecycle of Main: the start order's observable results, the privacy
// answer, the start counter, run mode, back key, activation, the exit sequence.
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/AppHarness.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Messages.hpp"
#include "eigeneKlasse/Settings.hpp"
#include "eigeneKlasse/Ticker.hpp"
#include "eigeneKlasse/Zeitcounter.hpp"

namespace {

using support::AppHarness;

// Starts Main on fakes and virtual time and checks what a run leaves in AppVars, the store and the
// fake device. boot() begins a run, and restart() begins the next one on the same store. The
// stored startcounter decides the path: at 0, or with no record, the start stops until the privacy
// answer, otherwise it goes on at once. Going on means that the ticker runs and the raised counter
// is saved. Fakes that a start reads, such as the version or the sensor, have to be set before it.
class Start : public ::testing::Test {
protected:
    // Counts "tick" from the ticker of the current run.
    void countTicks() {
        ticks = 0;
        // The ticker has to exist already, so this is called after boot().
        tickSub += Main::ticker->addEventListener(EventName::tick, [this](rt::Event&) { ++ticks; });
    }
    // Holds only the counter. A load fills the other fields with defaults, so a test adds just
    // what it needs.
    rt::Value record(int startcounter) {
        rt::Value r;
        r.set("startcounter", rt::Value(startcounter));
        return r;
    }

    AppHarness app;
    int ticks = 0;
    // Declared after app, so it is destroyed first, while the harness still exists.
    rt::Subscriptions tickSub;
};

TEST_F(Start, FirstStartWaitsForThePrivacyAnswerThenCountsAndSaves) {
    Main& main = app.boot();
    countTicks();
    // A full second passes without a tick, a save or a count, which shows that the start is held
    // and not merely slow.
    app.time.advance(1000);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(app.stored().isNull());
    EXPECT_EQ(AppVars::startcounter, 0);

    main.onPolicy_OK();
    // 160 ms in steps of 16 ms are ten frames, and each gives one tick.
    app.time.advance(160, 16);
    EXPECT_EQ(ticks, 10);
    rt::Value saved = app.stored();
    ASSERT_TRUE(saved.isObject());
    EXPECT_EQ(*saved.find("startcounter"), rt::Value(1));
    EXPECT_TRUE(saved.find("routeArray")->asArray().empty());
    EXPECT_TRUE(saved.find("positionarr")->asArray().empty());

    // The answer is stored: the next start goes straight through.
    app.restart();
    EXPECT_EQ(*app.stored().find("startcounter"), rt::Value(2));
}

TEST_F(Start, MoreInfoOpensThePartnerPageInTheStoredLanguageAndContinues) {
    // A counter of 0 still means a first start, even though a record with a language exists, so
    // the dialog's answer is awaited.
    rt::Value r = record(0);
    r.set("current_Language", rt::Value("de"));
    app.store(r);
    Main& main = app.boot();
    main.on_Policy_moreInfo();
    ASSERT_EQ(app.fakes.urls.opened.size(), 1u);
    EXPECT_EQ(app.fakes.urls.opened[0], Settings::privacyPageBase() + "/intl/de/policies/privacy/partners/");
    EXPECT_EQ(*app.stored().find("startcounter"), rt::Value(1));
    EXPECT_TRUE(Main::ticker->started());
}

TEST_F(Start, LaterStartsTickAtOnceAndCountEveryStart) {
    app.store(record(4));
    app.boot();
    countTicks();
    // Two frames of 16 ms, two ticks, with no answer needed. The stored 4 becomes 5 in this run
    // and 6 in the next.
    app.time.advance(32, 16);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(*app.stored().find("startcounter"), rt::Value(5));
    app.restart();
    EXPECT_EQ(*app.stored().find("startcounter"), rt::Value(6));
}

// A run ended by the platform while the dialog was open saved nothing: the dialog comes again.
TEST_F(Start, EndedWhileThePrivacyDialogWasOpenStartsAsAFirstStartAgain) {
    app.boot();
    app.restart();
    EXPECT_EQ(AppVars::startcounter, 0);
    EXPECT_FALSE(Main::ticker->started());
    // The counter must not be saved before the answer. A stored 1 would make the next start skip
    // the dialog.
    EXPECT_EQ(app.fakes.stores.writes, 0);
}

TEST_F(Start, PlatformOptionsVersionSensorAndTripClock) {
    app.fakes.device.version = "2.3.4";
    app.store(record(1));
    app.boot();
    EXPECT_EQ(app.fakes.device.autoExit, false);
    EXPECT_EQ(app.fakes.device.keepAwake, true);
    EXPECT_EQ(AppVars::versionnummer, "2.3.4");
    EXPECT_EQ(app.fakes.stores.opened, (std::vector<std::string>{"taximeter", "taximeter.laufendeFahrt"}));
    EXPECT_EQ(app.fakes.position.starts, 1);
    EXPECT_EQ(app.fakes.position.intervals, std::vector<int>{100});
    // The sensor has been started but has reported nothing yet, so the status is still false.
    EXPECT_FALSE(AppVars::gpsstatus);
    ASSERT_TRUE(AppVars::zeitzaehler);
    EXPECT_TRUE(AppVars::zeitzaehler->hasEventListener(EventName::Sekunden_Intervall));
    EXPECT_EQ(AppVars::tf, (rt::TextFormat{"Verdana", 35, 0xFFFFFF}));
}

TEST_F(Start, WithoutAUsableSensorNothingIsStarted) {
    app.fakes.position.isAvailable = false;
    app.store(record(1));
    app.boot();
    EXPECT_EQ(app.fakes.position.starts, 0);
    EXPECT_TRUE(app.fakes.position.intervals.empty());
}

TEST_F(Start, RunModeFromTheOperatingSystemName) {
    // Only the exact name "Windows 10" gives "web". "Windows 10 Pro" guards against a match on the
    // beginning of the name, and an empty name falls to "mobile" too.
    const struct {
        const char* os;
        const char* mode;
    } cases[] = {{"Windows 10", "web"},
                 {"Windows 11", "mobile"},
                 {"Windows 10 Pro", "mobile"},
                 {"Linux", "mobile"},
                 {"", "mobile"}};
    for (const auto& c : cases) {
        app.fakes.device.os = c.os;
        // The mode is worked out during a start, so every name needs a new run.
        Main& main = app.restart();
        EXPECT_EQ(main.mode, c.mode) << c.os;
        EXPECT_EQ(AppVars::mode, c.mode) << c.os;
    }
}

TEST_F(Start, BackKeyIsTakenAndStoppedEveryOtherKeyPasses) {
    app.store(record(1));
    app.boot();
    int seenAfterMain = 0;
    // Registered after Main's own listener, so it is reached only by keys that Main lets through.
    // Its count tells a stopped event from one whose default was merely prevented.
    rt::Subscriptions later;
    later += app.time.stage.addEventListener(rt::ev::KeyDown, [&](rt::Event&) { ++seenAfterMain; });

    EXPECT_FALSE(app.time.stage.keyDown(rt::kBackKey));  // default prevented
    EXPECT_EQ(seenAfterMain, 0);
    // The back key alone does not end the application.
    EXPECT_EQ(app.fakes.device.exits, 0);

    EXPECT_TRUE(app.time.stage.keyDown(16777216));  // Escape's own code, not the back key
    EXPECT_TRUE(app.time.stage.keyDown('A'));
    EXPECT_EQ(seenAfterMain, 2);
}

TEST_F(Start, ActivationSetsRenderQuality) {
    app.boot();
    app.fakes.device.activate(false);
    EXPECT_EQ(app.fakes.device.quality, rt::RenderQuality::Low);
    app.fakes.device.activate(true);
    EXPECT_EQ(app.fakes.device.quality, rt::RenderQuality::Best);
}

TEST_F(Start, ExitSequenceSavesThenEndsAlsoWhenTheSystemAsksToEnd) {
    const struct {
        const char* what;
        std::function<void(support::FakeDevice&)> end;
    } ways[] = {
        {"the exit dialog's yes", [](support::FakeDevice&) { Messages::on_exit_yes(); }},
        {"the system asks to end", [](support::FakeDevice& d) { ASSERT_TRUE(d.askToEnd()) << "no one listens"; }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        app.store(record(1));
        app.restart();
        // Cleared after the restart, so that only the exit caused by the way under test is
        // counted.
        app.fakes.device.exits = 0;
        // Changed in memory only. Finding the name in the store afterwards proves that the exit
        // sequence saved before it ended.
        AppVars::driver_name = "Ana";
        way.end(app.fakes.device);
        EXPECT_EQ(app.fakes.device.exits, 1);
        EXPECT_EQ(*app.stored().find("driver_name"), rt::Value("Ana"));
    }
}

TEST(TickerSingleton, OneInstanceAndDirectConstructionFails) {
    // The instance is static and may be left over from an earlier test, so it is dropped here, and
    // again at the end for the tests that follow.
    Ticker::resetForTest();
    Ticker& a = Ticker::getInstance();
    EXPECT_EQ(&a, &Ticker::getInstance());
    try {
        // The constructor itself can be called, so the guard against a second instance works at
        // run time, by throwing.
        Ticker second;
        FAIL() << "a second ticker was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Achtung: Singletons können nur über getInstance() erstellt werden !");
    }
    Ticker::resetForTest();
}

}  // namespace
