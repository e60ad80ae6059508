// The JSON file behind the local store: encoding, durable replacement, damaged files,
// refused writes.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include "QtTestApp.hpp"
#include "support/SampleRecord.hpp"
#include "store/FileStore.hpp"

namespace {

class FileStore : public ::testing::Test {
protected:
    QString file() const { return QDir(dir.path()).filePath("taximeter.json"); }
    // The store as a start finds it: opened and read (the file is read at its first use).
    std::unique_ptr<rt::KeyValueStore> open() {
        auto store = store::FileStoreProvider(dir.path().toStdString()).open("taximeter");
        store->holdsRecord("speichern");
        return store;
    }
    QStringList asideFiles() const { return QDir(dir.path()).entryList({"taximeter.json.damaged-*"}, QDir::Files); }
    QStringList temporaries() const { return QDir(dir.path()).entryList({"taximeter.json.tmp*"}, QDir::Files); }

    QTemporaryDir dir;
};

TEST_F(FileStore, SavedRecordReadsBackWithNullsAndLocalIsoDates) {
    const rt::Date when = rt::fromLocal({2016, 3, 5, 7, 4, 9, 123, 0});
    rt::Value rec = sampleRecord(2);
    rec.set("zielletzlat", rt::Value(std::nan("")));
    rec.set("startdate", rt::Value(when));
    rec.set("current_Language", rt::Value());
    // Text that must be escaped, text that is not UTF-8, numbers at the edges.
    const std::string awkward = std::string("\"q\" \\ \n\t\x01 Grüße Москва ") + "\xff\xc3";
    rec.set("driver_name", rt::Value(awkward));
    const double numbers[] = {1e300, -0.0, 0.1, 1450000000000.0, -74.010101, 5e-324};
    for (std::size_t i = 0; i < std::size(numbers); ++i) rec.set("n" + std::to_string(i), rt::Value(numbers[i]));
    ASSERT_TRUE(open()->replaceAll("speichern", rec));

    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(temporaries().isEmpty());

    rt::Value back = open()->get("speichern");
    ASSERT_TRUE(back.isObject());
    for (const std::string key : {"zielletzlat", "current_Language", "driver_name", "startdate", "routeArray"})
        ASSERT_TRUE(back.find(key)) << key << " is missing";
    for (std::size_t i = 0; i < std::size(numbers); ++i) ASSERT_TRUE(back.find("n" + std::to_string(i))) << i;
    EXPECT_TRUE(back.find("zielletzlat")->isNull());
    EXPECT_TRUE(back.find("current_Language")->isNull());
    EXPECT_EQ(back.find("driver_name")->asString(),
              std::string("\"q\" \\ \n\t\x01 Grüße Москва ") + "\xEF\xBF\xBD\xEF\xBF\xBD");
    for (std::size_t i = 0; i < std::size(numbers); ++i)
        EXPECT_EQ(back.find("n" + std::to_string(i))->asNumber(), numbers[i]);
    ASSERT_TRUE(back.find("startdate")->isString());
    EXPECT_EQ(back.find("startdate")->asString(), rt::toIsoLocal(when));
    rt::Date parsed;
    ASSERT_TRUE(rt::parseIso(back.find("startdate")->asString(), parsed));
    EXPECT_EQ(parsed.ms, when.ms);
    const auto& routes = back.find("routeArray")->asArray();
    ASSERT_EQ(routes.size(), 2u);
    ASSERT_TRUE(routes[1].find("startadresse"));
    EXPECT_EQ(*routes[1].find("startadresse"), rt::Value("Straße 1"));
    EXPECT_TRUE(open()->get("other").isNull());
}

TEST_F(FileStore, ReplaceAllDropsEverythingElse) {
    auto store = open();
    ASSERT_TRUE(store->replaceAll("a", sampleRecord(1)));
    ASSERT_TRUE(store->replaceAll("speichern", sampleRecord(0)));
    EXPECT_TRUE(store->get("a").isNull());
    EXPECT_TRUE(open()->get("a").isNull());
    EXPECT_FALSE(open()->get("speichern").isNull());
}

// Whatever cannot be read is kept aside under a dated name, byte for byte; the store starts
// empty, says so in one line, and the next save does not touch the kept file.
TEST_F(FileStore, UnreadableFileIsKeptAsideAndNeverOverwritten) {
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"truncated", QByteArray::fromStdString(store::FileStore::encode(sampleRecord(3))).chopped(9)},
        {"not JSON", "\x89PNG garbage"},
        {"empty file", ""},
        {"not an object", "[1, 2, 3]"},
        {"entry not a record", R"({"speichern": 42})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& f : asideFiles()) QFile::remove(QDir(dir.path()).filePath(f));
        writeFile(file(), c.bytes);

        testing::internal::CaptureStderr();
        auto store = open();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

        EXPECT_TRUE(store->get("speichern").isNull());
        EXPECT_FALSE(QFile::exists(file()));
        const QStringList aside = asideFiles();
        ASSERT_EQ(aside.size(), 1);
        const QString kept = QDir(dir.path()).filePath(aside[0]);
        EXPECT_EQ(readFile(kept), c.bytes);

        ASSERT_TRUE(store->replaceAll("speichern", sampleRecord(1)));
        EXPECT_EQ(readFile(kept), c.bytes);
        EXPECT_FALSE(open()->get("speichern").isNull());
    }
}

TEST_F(FileStore, SecondDamagedFileGetsItsOwnName) {
    testing::internal::CaptureStderr();
    writeFile(file(), "first");
    open();
    writeFile(file(), "second");
    open();
    testing::internal::GetCapturedStderr();
    QStringList aside = asideFiles();
    ASSERT_EQ(aside.size(), 2);
    QList<QByteArray> contents;
    for (const QString& f : aside) contents << readFile(QDir(dir.path()).filePath(f));
    EXPECT_TRUE(contents.contains("first"));
    EXPECT_TRUE(contents.contains("second"));
}

TEST_F(FileStore, FolderThatCannotExistRefusesTheWriteWithOneLine) {
    writeFile(QDir(dir.path()).filePath("plainfile"), "x");
    auto store = store::FileStoreProvider(QDir(dir.path()).filePath("plainfile/data").toStdString()).open("taximeter");
    EXPECT_TRUE(store->get("speichern").isNull());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store->replaceAll("speichern", sampleRecord(1)));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// A disk that fills up mid-write (the file size limit stands in for it, and works for
// root too): the previous save stays whole and no temporary file is left.
TEST_F(FileStore, WriteFailingMidwayKeepsThePreviousFile) {
    ASSERT_TRUE(open()->replaceAll("speichern", sampleRecord(2)));
    const QByteArray before = readFile(file());

    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    testing::internal::CaptureStderr();
    bool ok = open()->replaceAll("speichern", sampleRecord(2000));
    std::string err = testing::internal::GetCapturedStderr();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(readFile(file()), before);
    EXPECT_TRUE(temporaries().isEmpty());
    const rt::Value kept = open()->get("speichern");
    ASSERT_TRUE(kept.find("routeArray"));
    EXPECT_EQ(kept.find("routeArray")->asArray().size(), 2u);
}

}  // namespace

// A save cut off by a crash leaves a temporary behind; the next start clears old ones but
// leaves a young one, which may be another instance's save in progress.
TEST_F(FileStore, LeftoverTemporariesOfOldSavesAreCleared) {
    const QString old = file() + ".tmp-aaaaaa", young = file() + ".tmp-bbbbbb";
    writeFile(old, "{\"speichern\":");
    writeFile(young, "{\"speichern\":");
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    f.close();
    auto store = open();
    EXPECT_EQ(temporaries(), QStringList{"taximeter.json.tmp-bbbbbb"});
    ASSERT_TRUE(store->replaceAll("speichern", sampleRecord(1)));
    EXPECT_EQ(temporaries(), QStringList{"taximeter.json.tmp-bbbbbb"});
}
