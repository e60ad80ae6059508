// The running trip's checkpoint in its own small store: what a checkpoint writes, and the
// next start's recording of a trip that a run did not live to record, however it was left.
#include <gtest/gtest.h>

#include "Items/Alerts/Alert_OK.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/TripRecorder.hpp"
#include "myFields/MyTextfield.hpp"
#include "runtime/Text.hpp"
#include "support/AppHarness.hpp"
#include "support/SampleRecord.hpp"
#include "support/TreeHelpers.hpp"

namespace {

// A trip as a checkpoint holds it: its start names it, its figures are those of the moment.
rt::Value checkpointRoute(double fare) {
    rt::Value r;
    r.set("startadresse", rt::Value("Unter den Linden 1"));
    r.set("startdate", rt::Value("2024-05-01T10:00:00.000+02:00"));
    r.set("startletztlat", rt::Value(52.5163));
    r.set("startletztlon", rt::Value(13.3777));
    r.set("gesamtbetrag", rt::Value(fare));
    r.set("gefahreneZeit", rt::Value(40));
    return r;
}

std::size_t recoveryDialogs(const support::AppHarness& app) {
    std::size_t n = 0;
    for (auto& d : support::findAll<Alert_OK>(*app.root))
        n += d->messageLabel()->text().rfind(rt::toUpperUnicode(Lang::trip_recovered), 0) == 0;
    return n;
}

const rt::Value::Array& routes(const rt::Value& rec) { return rec.find("routeArray")->asArray(); }

// Whatever way the checkpoint was left, the next start records the trip once, tells the
// driver only when it did, and leaves neither store holding a checkpoint.
TEST(TripCheckpoint, ALeftCheckpointIsRecordedOnceAtTheNextStart) {
    struct Case {
        const char* name;
        bool insideTheRecord;  // as an earlier version kept it, in the record itself
        bool besideTheRecord;
        bool alreadyRecorded;  // the run ended between the record's save and the checkpoint's clearing
        std::size_t routesAfter;
        double firstFare;
    };
    for (const Case& c : {
             Case{"inside the record, as written before", true, false, false, 3, 7.5},
             Case{"beside the record", false, true, false, 3, 7.5},
             Case{"beside, and a newer one than inside", true, true, false, 3, 7.5},
             Case{"beside, its trip recorded already", false, true, true, 3, 9.25},
         }) {
        SCOPED_TRACE(c.name);
        support::AppHarness app;
        rt::Value rec = sampleRecord(2);
        if (c.insideTheRecord) rec.set("laufendeFahrt", checkpointRoute(c.besideTheRecord ? 1.0 : 7.5));
        if (c.alreadyRecorded) {
            rt::Value::Array list = routes(rec);
            list.insert(list.begin(), checkpointRoute(9.25));  // recorded at the stop, later than the checkpoint
            rec.set("routeArray", rt::Value(std::move(list)));
        }
        app.store(rec);
        if (c.besideTheRecord) app.storeCheckpoint(checkpointRoute(7.5));
        app.boot();
        app.fakes.images.deliver();
        app.time.advance(3100);
        const rt::Value after = app.stored();
        ASSERT_EQ(routes(after).size(), c.routesAfter);
        EXPECT_EQ(routes(after)[0].find("gesamtbetrag")->asNumber(), c.firstFare);
        EXPECT_EQ(routes(after)[1].find("startadresse")->asString(), "Straße 0");
        EXPECT_FALSE(after.find("laufendeFahrt"));
        EXPECT_TRUE(app.storedCheckpoint().isNull());
        EXPECT_EQ(recoveryDialogs(app), c.alreadyRecorded ? 0u : 1u);

        app.restart();
        app.fakes.images.deliver();
        app.time.advance(3100);
        EXPECT_EQ(recoveryDialogs(app), 0u);
        EXPECT_EQ(routes(app.stored()).size(), c.routesAfter);
    }
}

}  // namespace
