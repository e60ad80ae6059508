// What the store file reader refuses and what it keeps: only regular files are read, text
// the writer never writes counts as damaged, and nothing that was not understood is lost
// by a save.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TimeZone.hpp"
#include "VO/PositionVO.hpp"
#include "VO/RouteVO.hpp"
#include "VO/Speicher.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/MySO.hpp"
#include "QtTestApp.hpp"
#include "store/FileStore.hpp"
#include "runtime/Services.hpp"

namespace {

class FileStoreBounds : public ::testing::Test {
protected:
    QString file() const { return QDir(dir.path()).filePath("taximeter.json"); }
    QStringList named(const char* pattern) const {
        return QDir(dir.path()).entryList({pattern}, QDir::Files | QDir::System);
    }
    // The stored record loaded as the app does, then saved once; stderr of both.
    std::string loadAndSave(Speicher& s) {
        store::FileStoreProvider stores(dir.path().toStdString());
        rt::Platform p;
        p.stores = &stores;
        rt::setPlatform(p);
        testing::internal::CaptureStderr();
        {
            MySO so("taximeter");
            so.holeSO(s);
            so.speichern(std::make_shared<const Speicher>(s));
        }
        rt::setPlatform({});
        return testing::internal::GetCapturedStderr();
    }
    // A start of the app on the folder: the stored state loaded into AppVars, then the
    // start's save; stderr of both. AppVars keeps what was loaded until the next reset.
    std::string startAndSave() {
        store::FileStoreProvider stores(dir.path().toStdString());
        rt::Platform p;
        p.stores = &stores;
        rt::setPlatform(p);
        AppVars::resetForTest();
        testing::internal::CaptureStderr();
        AppVars::holeSO();
        AppVars::speicherSO();
        AppVars::speicherSOWarten();
        const std::string err = testing::internal::GetCapturedStderr();
        rt::setPlatform({});
        return err;
    }
    void clear() {
        for (const QString& f : named("taximeter.json*")) QFile::remove(QDir(dir.path()).filePath(f));
    }

    QTemporaryDir dir;
};

TEST_F(FileStoreBounds, OnlyRegularFilesAreReadAndTheRestIsKeptAsideAsUnreadable) {
    const std::string path = QFile::encodeName(file()).toStdString();
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a link to an endless device", [&] { ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); }},
        {"a raw control character in a string",
         [&] { writeFile(file(), "{\"speichern\":{\"driver_name\":\"a\tb\"}}"); }},
        {"a raw NUL in a string",
         [&] { writeFile(file(), QByteArray("{\"speichern\":{\"driver_name\":\"a\0b\"}}", 35)); }},
        {"more entries than a store lists",
         [&] {
             QByteArray many = "{\"speichern\":{}";
             for (std::size_t i = 0; i < store::FileStore::kMaxEntries; ++i)
                 many += ",\"e" + QByteArray::number(i) + "\":1";
             writeFile(file(), many + "}");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& f : named("taximeter.json*")) QFile::remove(QDir(dir.path()).filePath(f));
        c.make();
        testing::internal::CaptureStderr();
        auto store = store::FileStoreProvider(dir.path().toStdString()).open("taximeter");
        EXPECT_FALSE(store->holdsRecord("speichern"));  // returns: no hang
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_TRUE(store->get("speichern").isNull());
        EXPECT_EQ(named("taximeter.json.damaged-*").size(), 1);
    }
}

// A file that holds what the reader does not account for is loaded as far as it can be and
// kept aside, byte for byte, before the first save replaces it; the app's own file is not.
TEST_F(FileStoreBounds, WhatTheReaderDidNotUnderstandIsKeptBeforeTheFirstSave) {
    const struct {
        const char* what;
        QByteArray bytes;
        int startcounter;  // as loaded
        std::size_t routes;
    } cases[] = {
        {"a flipped bit in the entry's name", R"({"rpeichern":{"startcounter":4,"routeArray":[{}]}})", 0, 0},
        {"a misspelt list", R"({"speichern":{"startcounter":4,"routeArrax":[{"cost":2}]}})", 4, 0},
        {"an extra entry beside a valid record", R"({"speichern":{"startcounter":4},"other":1})", 4, 0},
        {"a route of the wrong shape", R"({"speichern":{"startcounter":4,"routeArray":[{"cost":"x"},7]}})", 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& f : named("taximeter.json*")) QFile::remove(QDir(dir.path()).filePath(f));
        writeFile(file(), c.bytes);
        Speicher loaded;
        const std::string err = loadAndSave(loaded);
        EXPECT_EQ(loaded.startcounter, c.startcounter);
        EXPECT_EQ(loaded.routeArray.size(), c.routes);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        const QStringList kept = named("taximeter.json.kept-*");
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(readFile(QDir(dir.path()).filePath(kept[0])), c.bytes);
        EXPECT_TRUE(named("taximeter.json.damaged-*").isEmpty()) << "not damaged";

        Speicher again;
        EXPECT_EQ(loadAndSave(again), "") << "the app's own file reads whole";
        EXPECT_EQ(named("taximeter.json.kept-*").size(), 1);
    }
}

constexpr rt::Date kStart{1700000000000};

// The app's own file with one route and one position, every value set.
QByteArray ownFile() {
    Speicher s;
    s.grundpreis = 3.5;
    s.preis = 2.25;
    s.wartezeit = 30;
    s.startcounter = 7;
    s.driver_name = "Ana";
    auto r = std::make_shared<RouteVO>();
    for (const auto& f : RouteVO::fields()) r->setByName(f.name, StoredScalar::of(f.name));  // the texts
    r->startdate(kStart);
    r->zieldate(rt::Date{kStart.ms + 600000});
    r->startletztlat(52.5);
    r->startletztlon(13.4);
    r->driver_id(4);
    s.routeArray.push_back(r);
    auto pos = std::make_shared<PositionVO>();
    pos->adresse("Domplatz");
    pos->letztlat(50.9);
    pos->letztlon(6.9);
    pos->driver_id(2);
    s.positionarr.push_back(pos);
    rt::ValueBuilder b;
    b.beginObject();
    b.key("speichern");
    s.writeTo(b);
    b.endObject();
    return QByteArray::fromStdString(store::FileStore::encode(b.take()));
}

QByteArray replaced(QByteArray bytes, const QByteArray& what, const QByteArray& with) {
    EXPECT_TRUE(bytes.contains(what)) << what.toStdString();
    return bytes.replace(what, with);
}

// A file that reads, but not as stored (a key twice, a date beyond the date type, a value
// the loader changes), starts the app with what could be read and is kept aside, byte for
// byte, before the start's save replaces it.
TEST_F(FileStoreBounds, WhatIsReadNotAsStoredIsKeptBeforeTheFirstSave) {
    const QByteArray own = ownFile();
    const QByteArray startDate = "\"startdate\":\"" + QByteArray::fromStdString(rt::toIsoLocal(kStart));
    const auto route = [] { return AppVars::routeArray.at(0); };
    const struct {
        const char* what;
        QByteArray bytes;
        std::function<void()> expect;  // of the app's state after the start
    } cases[] = {
        {"two records", own.chopped(1) + R"(,"speichern":{"startcounter":1}})",
         [] { EXPECT_EQ(AppVars::startcounter, 7) << "the first record"; }},
        {"a route's key twice and its partner missing",
         replaced(own, R"("startletztlat":52.5)", R"("startletztlon":52.5)"),
         [&] {
             EXPECT_TRUE(std::isnan(route()->startletztlat()));
             EXPECT_EQ(route()->startletztlon(), 52.5) << "the first of the two";
         }},
        {"a setting's key twice and its partner missing", replaced(own, R"("preis":2.25)", R"("grundpreis":2.25)"),
         [] {
             EXPECT_EQ(AppVars::grundpreis, 3.5);
             EXPECT_EQ(AppVars::preis, 1.8) << "the record default, taken from no other key";
         }},
        {"a position's key twice", replaced(own, R"("driver_id":2)", R"("driver_id":2,"driver_id":3)"),
         [] { EXPECT_EQ(AppVars::positionarr.at(0)->driver_id(), 2); }},
        {"a list twice", replaced(own, R"("positionarr":[)", R"("routeArray":[],"positionarr":[)"),
         [] { EXPECT_EQ(AppVars::routeArray.size(), 1u); }},
        {"a year beyond the date type", replaced(own, startDate.left(17), "\"startdate\":\"+999999999"),
         [&] { EXPECT_FALSE(route()->startdate().has_value()); }},
        {"an 18-digit year", replaced(own, startDate.left(17), "\"startdate\":\"+100000000000000000"),
         [&] { EXPECT_FALSE(route()->startdate().has_value()); }},
        {"an infinite tariff", replaced(own, R"("wartezeit":30)", R"("wartezeit":"Infinity")"),
         [] { EXPECT_EQ(AppVars::wartezeit, 24); }},
        {"a null tariff", replaced(own, R"("grundpreis":3.5)", R"("grundpreis":null)"),
         [] { EXPECT_EQ(AppVars::grundpreis, 2.8); }},
        {"a fraction of a driver id", replaced(own, R"("driver_id":4)", R"("driver_id":1.5)"),
         [&] { EXPECT_EQ(route()->driver_id(), 1); }},
        {"a fraction of the start count", replaced(own, R"("startcounter":7)", R"("startcounter":3.7)"),
         [] { EXPECT_EQ(AppVars::startcounter, 3); }},
        {"an escaped lone surrogate", replaced(own, R"("driver_name":"Ana")", R"("driver_name":"A\udc00na")"),
         [] { EXPECT_EQ(AppVars::driver_name, "A?na"); }},
    };
    clear();
    writeFile(file(), own);
    EXPECT_EQ(startAndSave(), "") << "the app's own file reads whole";
    EXPECT_EQ(readFile(file()), own);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        writeFile(file(), c.bytes);
        const std::string err = startAndSave();
        c.expect();
        EXPECT_NE(err.find("does not read"), std::string::npos) << err;
        const QStringList kept = named("taximeter.json.kept-*");
        ASSERT_EQ(kept.size(), 1) << err;
        EXPECT_EQ(readFile(QDir(dir.path()).filePath(kept[0])), c.bytes);
        EXPECT_TRUE(named("taximeter.json.damaged-*").isEmpty()) << "not damaged";
    }
    AppVars::resetForTest();
}

// How a route's distance was measured came later: a file written before, whose routes
// lack both fields, loads whole with them unknown and is not kept aside; a route that
// lacks one of its older fields or repeats a new one still is.
TEST_F(FileStoreBounds, RoutesStoredBeforeTheirMeasureLoadWhole) {
    Speicher s;
    auto route = std::make_shared<RouteVO>();
    route->drivername("Mirko");
    route->distancerule("speed");
    route->fixshare(98.5);
    s.routeArray.push_back(route);
    ASSERT_TRUE(store::FileStoreProvider(dir.path().toStdString()).open("taximeter")->replaceAll("speichern", s));
    const QByteArray written = readFile(file());
    const QByteArray rule = R"(,"distancerule":"speed")", share = R"(,"fixshare":98.5)";
    const struct {
        const char* what;
        QByteArray bytes;
        bool kept;
        std::optional<std::string> rule;
    } cases[] = {
        {"written before", replaced(replaced(written, rule, ""), share, ""), false, std::nullopt},
        {"one of them", replaced(written, share, ""), false, "speed"},
        {"both", written, false, "speed"},
        {"one of them twice", replaced(written, share, share + share), true, "speed"},
        {"an older one missing", replaced(written, R"("drivername":"Mirko",)", ""), true, "speed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        writeFile(file(), c.bytes);
        Speicher loaded;
        const std::string err = loadAndSave(loaded);
        ASSERT_EQ(loaded.routeArray.size(), 1u);
        EXPECT_EQ(loaded.routeArray[0]->distancerule(), c.rule);
        EXPECT_EQ(named("taximeter.json.kept-*").size(), c.kept ? 1 : 0) << err;
        EXPECT_EQ(err.empty(), !c.kept) << err;
        // A whole file is written back byte for byte, without the fields it lacked.
        if (!c.kept) {
            EXPECT_EQ(readFile(file()), c.bytes);
        }
    }
}

// Every value the writer writes reads back as it was: infinities, and dates in a zone whose
// offset has seconds and in years beyond four digits.
TEST_F(FileStoreBounds, WrittenValuesReadBackTheSame) {
    support::ScopedTimeZone zone("Europe/Berlin");
    auto route = std::make_shared<RouteVO>();
    route->gefahreneStrecke(INFINITY);
    route->cost(-INFINITY);
    const rt::Date dates[] = {{-2840140800000 + 123}, {-62198755200000}, {253402300800000}, {-8640000000000000}};
    Speicher s;
    s.routeArray.push_back(route);
    for (rt::Date d : dates) {
        auto r = std::make_shared<RouteVO>();
        r->startdate(d);
        s.routeArray.push_back(r);
    }
    ASSERT_TRUE(store::FileStoreProvider(dir.path().toStdString()).open("taximeter")->replaceAll("speichern", s));
    Speicher back;
    EXPECT_EQ(loadAndSave(back), "");
    ASSERT_EQ(back.routeArray.size(), 1 + std::size(dates));
    EXPECT_EQ(back.routeArray[0]->gefahreneStrecke(), INFINITY);
    EXPECT_EQ(back.routeArray[0]->cost(), -INFINITY);
    for (std::size_t i = 0; i < std::size(dates); ++i)
        EXPECT_EQ(back.routeArray[i + 1]->startdate(), dates[i]) << rt::toIsoLocal(dates[i]);
}

TEST_F(FileStoreBounds, TemporariesOfWritersThatAreGoneAreRemovedAtOnce) {
    const pid_t gone = [] {
        pid_t child = ::fork();
        if (child == 0) ::_exit(0);
        int status = 0;
        ::waitpid(child, &status, 0);
        return child;
    }();
    const QString cutOff = file() + ".tmp-" + QString::number(gone) + "-abcdef";
    const QString running = file() + ".tmp-" + QString::number(::getppid()) + "-abcdef";
    writeFile(cutOff, "{\"speichern\":");
    writeFile(running, "{\"speichern\":");
    store::FileStoreProvider(dir.path().toStdString()).open("taximeter");
    EXPECT_FALSE(QFile::exists(cutOff));
    EXPECT_TRUE(QFile::exists(running)) << "its writer may be saving right now";
}

}  // namespace
