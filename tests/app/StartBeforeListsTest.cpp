// A start on the real file store shows its first frame from the settings alone; the
// stored lists come in after it. Whatever acts on the lists before then waits for them,
// so that nothing is shown or saved from a partly loaded state.
#include <gtest/gtest.h>

#include <functional>

#include "Main.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Messages.hpp"
#include "eigeneKlasse/TripRecorder.hpp"
#include "store/FileStore.hpp"
#include "support/AppHarness.hpp"
#include "support/SampleRecord.hpp"
#include "support/TempDir.hpp"

namespace {

std::size_t routesIn(const rt::Value& rec) {
    const rt::Value* list = rec.find("routeArray");
    return list ? list->asArray().size() : 0;
}

// A record in the order the app writes it: the settings, then the lists.
rt::Value storedRecord() {
    rt::Value rec;
    rec.set("startcounter", rt::Value(3));
    rec.set("driver_name", rt::Value("Anna Berg"));
    rec.set("routeArray", *sampleRecord(3).find("routeArray"));
    rec.set("positionarr", rt::Value(rt::Value::Array{}));
    return rec;
}

TEST(StartBeforeLists, WhatActsBeforeTheListsAreInWaitsForThem) {
    struct Case {
        const char* name;
        std::function<void()> act;
        std::size_t routesBeforeTheFrame;
    };
    const Case cases[] = {
        {"nothing", [] {}, 0},
        {"a save", [] { AppVars::speicherSO(); }, 3},
        {"the exit sequence", [] { Messages::on_exit_yes(); }, 3},
        {"a screen of the lists", [] { Main::ms->switchTo(ScreenKey::SavedRoutes_Screen); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        store::FileStoreProvider(dir.path()).open("taximeter")->replaceAll("speichern", storedRecord());

        support::AppHarness app;
        app.useFileStore(dir.path());
        app.fakes.device.holdFirstFrame = true;
        app.boot();
        // The first frame is built from the settings.
        EXPECT_EQ(AppVars::driver_name, "Anna Berg");
        EXPECT_EQ(AppVars::startcounter, 3);

        c.act();
        EXPECT_EQ(AppVars::routeArray.size(), c.routesBeforeTheFrame);
        EXPECT_EQ(routesIn(app.stored()), 3u) << "a save wrote the lists over";

        app.fakes.device.showFirstFrame();
        ASSERT_EQ(AppVars::routeArray.size(), 3u) << "the lists taken in twice, or not at all";
        EXPECT_EQ(AppVars::routeArray[2]->startadresse(), "Straße 2");
        const rt::Value after = app.stored();
        EXPECT_EQ(routesIn(after), 3u);
        EXPECT_EQ(after.find("startcounter")->asNumber(), 4) << "the start continuation follows the lists";
    }
}

// A Start pressed before the lists are in: the trip the last run left on the meter is
// recorded, once, and the new trip's checkpoint is the one kept.
TEST(StartBeforeLists, AStartedTripNeitherLosesTheLeftCheckpointNorItsOwn) {
    TempDir dir;
    store::FileStoreProvider(dir.path()).open("taximeter")->replaceAll("speichern", storedRecord());
    rt::Value left;
    left.set("startadresse", rt::Value("Unter den Linden 1"));
    left.set("startdate", rt::Value("2024-05-01T10:00:00.000+02:00"));
    left.set("gesamtbetrag", rt::Value(7.5));

    support::AppHarness app;
    app.useFileStore(dir.path());
    app.storeCheckpoint(left);
    app.fakes.device.holdFirstFrame = true;
    app.boot();
    TripRecorder::get().start();
    app.fakes.device.showFirstFrame();

    const rt::Value after = app.stored();
    ASSERT_EQ(routesIn(after), 4u);
    EXPECT_EQ(after.find("routeArray")->asArray()[0].find("gesamtbetrag")->asNumber(), 7.5);
    const rt::Value checkpoint = app.storedCheckpoint();
    ASSERT_FALSE(checkpoint.isNull()) << "the running trip's checkpoint was cleared";
    EXPECT_NE(checkpoint.find("startadresse")->asString(), "Unter den Linden 1");
    EXPECT_TRUE(TripRecorder::get().running());
}

// A trip started before the lists are in is charged by the driver's plans, which are
// stored among them, not by the one tariff of the settings.
TEST(StartBeforeLists, ATripStartedBeforeTheListsAreInRunsOnTheStoredPlans) {
    TempDir dir;
    rt::Value rec = storedRecord();
    rt::Value::Array plans;
    for (const auto& [name, chosen] : {std::pair{"Day", false}, std::pair{"Airport", true}}) {
        rt::Value plan;
        plan.set("name", rt::Value(name));
        plan.set("pauschal", rt::Value(chosen));
        plan.set("pauschalpreis", rt::Value(45));
        plan.set("gewaehlt", rt::Value(chosen));
        plans.push_back(plan);
    }
    rec.set("tarifplaene", rt::Value(plans));
    store::FileStoreProvider(dir.path()).open("taximeter")->replaceAll("speichern", rec);

    support::AppHarness app;
    app.useFileStore(dir.path());
    app.fakes.device.holdFirstFrame = true;
    app.boot();
    TripRecorder::get().start();
    EXPECT_EQ(AppVars::gesamtbetrag, 45);
    app.fakes.device.showFirstFrame();
    TripRecorder::get().stop();
    ASSERT_TRUE(TripRecorder::get().trip());
    EXPECT_EQ(TripRecorder::get().trip()->tariffname(), "Airport");
}

}  // namespace
