// The real app, ended by a signal while a trip runs: the trip is recorded once, by the
// exit sequence or, after a kill, by the next start from its last checkpoint.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <optional>

#include "Items/Alerts/Alert_OK.hpp"
#include "Sprache/Lang.hpp"
#include "Sprache/LangTexts.hpp"
#include "eigeneKlasse/TripRecorder.hpp"
#include "myFields/MyTextfield.hpp"
#include "runtime/Text.hpp"
#include "store/FileStore.hpp"
#include "store/FileTraceStore.hpp"
#include "support/AppHarness.hpp"
#include "support/TreeHelpers.hpp"

namespace {

// Where the taximeter screen's Start button lies on the canvas.
const char* kTapStart = "5000:80,705";  // once the splash has gone

rt::Value storedRecord(const QString& folder) {
    return store::FileStoreProvider(folder.toStdString()).open("taximeter")->get("speichern");
}

// The running trip's checkpoint, in its store beside the record.
std::optional<rt::Value> checkpoint(const QString& folder) {
    const rt::Value c =
        store::FileStoreProvider(folder.toStdString()).open("taximeter.laufendeFahrt")->get("laufendeFahrt");
    return c.isObject() && !c.asObject().empty() ? std::optional<rt::Value>(c) : std::nullopt;
}

std::size_t routes(const rt::Value& rec) {
    const rt::Value* list = rec.find("routeArray");
    return list ? list->asArray().size() : 0;
}

// The app on the bundled demo drive at ten times its speed, the Start button pressed; the
// address service is a closed port of this machine.
void startTrip(QProcess& app, const QString& folder, const char* language) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("GEOCODE_BASE", "http://127.0.0.1:9");
    env.insert("LANGUAGE", language);
    app.setProcessEnvironment(env);
    app.start(QUENTARO_APP, {"--data-dir", folder, "--replay-speed", "10", "--tap", kTapStart});
    ASSERT_TRUE(app.waitForStarted());
}

// Waits (bounded) until the running trip's checkpoint holds at least `seconds` trip seconds.
std::optional<rt::Value> checkpointAfter(const QString& folder, double seconds) {
    for (int i = 0; i < 600; ++i) {
        auto c = checkpoint(folder);
        if (c && c->find("gefahreneZeit")->asNumber() >= seconds) return c;
        QThread::msleep(100);
    }
    return std::nullopt;
}

std::vector<std::shared_ptr<Alert_OK>> recoveryDialogs(const support::AppHarness& app) {
    std::vector<std::shared_ptr<Alert_OK>> found;
    for (auto& d : support::findAll<Alert_OK>(*app.root))
        if (d->messageLabel()->text().rfind(rt::toUpperUnicode(Lang::trip_recovered), 0) == 0) found.push_back(d);
    return found;
}

// Killed (SIGKILL): the next start records the trip from its checkpoint and says so, with
// the path driven until the kill.
// Ended (SIGTERM): the exit sequence stops and records the trip before the process ends,
// and the next start has nothing to say.
TEST(TripKill, ATripEndedWithTheProcessIsRecordedOnce) {
    struct Case {
        int signal;
        const char* language;
        const LangTexts& texts;
    };
    for (const Case& c :
         {Case{SIGKILL, "de", germanTexts}, Case{SIGKILL, "en", englishTexts}, Case{SIGTERM, "fr", frenchTexts}}) {
        SCOPED_TRACE(std::string(c.language) + " signal " + std::to_string(c.signal));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        {
            // A later start: no privacy dialog in front of the meter.
            store::FileStoreProvider(dir.path().toStdString())
                .open("taximeter")
                ->replaceAll("speichern", rt::Value(rt::Value::Object{{"startcounter", 1}}));
        }
        QProcess child;
        startTrip(child, dir.path(), c.language);
        const auto last = checkpointAfter(dir.path(), TripRecorder::kCheckpointSeconds);
        ::kill(static_cast<pid_t>(child.processId()), c.signal);
        ASSERT_TRUE(child.waitForFinished());
        ASSERT_TRUE(last) << "no checkpoint after the first ten trip seconds";
        const bool killed = c.signal == SIGKILL;
        const rt::Value left = storedRecord(dir.path());
        ASSERT_EQ(routes(left), killed ? 0u : 1u);
        EXPECT_FALSE(left.find("laufendeFahrt"));
        const auto stored = checkpoint(dir.path());  // the last one written before a kill
        EXPECT_EQ(stored.has_value(), killed);

        support::AppHarness app;
        app.useFileStore(dir.path().toStdString());
        app.boot();
        app.fakes.images.deliver();
        app.time.advance(3100);
        EXPECT_EQ(Lang::trip_recovered, c.texts.trip_recovered.text);
        EXPECT_EQ(recoveryDialogs(app).size(), killed ? 1u : 0u);
        rt::Value rec = app.stored();
        ASSERT_EQ(routes(rec), 1u);
        EXPECT_FALSE(rec.find("laufendeFahrt"));
        EXPECT_TRUE(app.storedCheckpoint().isNull());
        const rt::Value& route = rec.find("routeArray")->asArray()[0];
        if (killed)
            for (const char* figure : {"gesamtbetrag", "gefahreneStrecke", "gefahreneZeit", "zielletzlat", "baseprice"})
                EXPECT_EQ(*route.find(figure), *stored->find(figure)) << figure;
        else
            EXPECT_GE(route.find("gefahreneZeit")->asNumber(), TripRecorder::kCheckpointSeconds);
        // The path driven up to the end is in the trace the record names.
        const rt::Value* trace = route.find("trace");
        ASSERT_TRUE(trace && trace->isString());
        EXPECT_EQ(trace->asString(), "traces/" + route.find("tripid")->asString());
        const rt::TraceContent path = store::FileTraceStore(dir.path().toStdString()).read(trace->asString());
        EXPECT_EQ(path.state, rt::TraceContent::State::Whole);
        EXPECT_GE(path.points.size(), 2u);
        for (std::size_t i = 1; i < path.points.size(); ++i) EXPECT_GT(path.points[i].ms, path.points[i - 1].ms);

        // Said once, counted once.
        app.restart();
        app.fakes.images.deliver();
        app.time.advance(3100);
        EXPECT_TRUE(recoveryDialogs(app).empty());
        EXPECT_EQ(routes(app.stored()), 1u);
    }
}

}  // namespace
