// The traces of trips that never became a route (the process ended before the trip's
// first checkpoint reached the device, or its record never did) go at the next start;
// those of stored routes, of the trip recovered from its checkpoint and of the trip on
// the meter stay, and so does every trace while the stored state was not read whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/TripRecorder.hpp"
#include "store/FileTraceStore.hpp"
#include "support/AppHarness.hpp"
#include "support/TempDir.hpp"

namespace {

std::vector<std::string> tracesIn(const std::string& folder) {
    auto names = store::FileTraceStore(folder).names();
    std::sort(names.begin(), names.end());
    return names;
}

// A run that records one trip and ends with the next one on the meter, and a trace that
// no record names, as a trip killed before its first checkpoint leaves it.
struct Left {
    std::string stored, onTheMeter;
};
Left firstRun(const std::string& folder) {
    support::AppHarness app;
    app.useFileStore(folder);
    app.boot();
    app.time.advance(3100);
    auto& trip = TripRecorder::get();
    trip.start();
    trip.stop();
    trip.reset();  // recorded without its destination's address
    Left left{AppVars::routeArray.at(0)->trace().value_or(""), ""};
    trip.start();
    left.onTheMeter = trip.trip()->trace().value_or("");
    app.shutDown();
    auto w = store::FileTraceStore(folder).begin("traces/never-recorded");
    rt::TracePoint p;
    p.ms = 1'700'000'000'000;
    w->append(p);
    return left;
}

void rewrite(const std::string& path, const std::function<std::string(std::string)>& change) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    std::ofstream(path) << change(text.str());
}

TEST(TraceSweep, OnlyTheTracesOfTripsThatNeverBecameARouteGo) {
    struct Case {
        const char* name;
        std::function<void(const std::string& folder)> before;  // the folder changed after the first run
        bool swept;
    };
    for (const Case& c : {
             Case{"the app's own files", [](const std::string&) {}, true},
             Case{"a damaged checkpoint, moved aside now",
                  [](const std::string& f) { std::ofstream(f + "/taximeter.laufendeFahrt.json") << "{\"laufe"; },
                  false},
             Case{"a damaged record moved aside by an earlier run",
                  [](const std::string& f) { std::ofstream(f + "/taximeter.json.damaged-20260101-120000") << "{"; },
                  false},
             Case{"a record that is not read as it is stored",
                  [](const std::string& f) {
                      rewrite(f + "/taximeter.json", [](std::string t) {
                          return t.replace(t.find("{\"speichern\":{") + 14, 0, "\"fieldOfALaterVersion\":1,");
                      });
                  },
                  false},
         }) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const Left left = firstRun(dir.path());
        ASSERT_EQ(tracesIn(dir.path()).size(), 3u);
        c.before(dir.path());

        support::AppHarness app;
        app.useFileStore(dir.path());
        app.fakes.device.holdFirstFrame = true;
        app.boot();
        TripRecorder::get().start();  // before the lists are in: its trace is begun already
        const std::string running = TripRecorder::get().trip()->trace().value_or("");
        app.fakes.device.showFirstFrame();

        std::vector<std::string> expected = {left.stored, left.onTheMeter, running};
        if (!c.swept) expected.push_back("traces/never-recorded");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(tracesIn(dir.path()), expected);
        if (c.swept) {
            // The trip left on the meter is recovered with its path.
            ASSERT_GE(AppVars::routeArray.size(), 2u);
            EXPECT_EQ(AppVars::routeArray[0]->trace(), left.onTheMeter);
        }
    }
}

// The checkpoint has a file of its own: a trip left on the meter is recovered, its trace
// kept, though the record beside it is gone or unreadable.
TEST(TraceSweep, ATripLeftOnTheMeterKeepsItsTraceWithoutItsRecord) {
    for (const char* damaged : {"", "{\"speichern\":{\"driverimg"}) {
        SCOPED_TRACE(damaged);
        TempDir dir;
        const Left left = firstRun(dir.path());
        const std::string record = dir.path() + "/taximeter.json";
        if (*damaged)
            std::ofstream(record) << damaged;
        else
            std::remove(record.c_str());

        support::AppHarness app;
        app.useFileStore(dir.path());
        app.boot();

        ASSERT_EQ(AppVars::routeArray.size(), 1u);
        EXPECT_EQ(AppVars::routeArray[0]->trace(), left.onTheMeter);
        const auto kept = tracesIn(dir.path());
        EXPECT_NE(std::find(kept.begin(), kept.end(), left.onTheMeter), kept.end());
    }
}

}  // namespace
