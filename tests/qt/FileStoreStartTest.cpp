// The application started on the real file store: it counts its starts in the file, and
// a file it cannot read is kept aside while the start goes on with the defaults.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "eigeneKlasse/AppVars.hpp"
#include "QtTestApp.hpp"
#include "store/FileStore.hpp"
#include "support/AppHarness.hpp"

namespace {

TEST(FileStoreStart, DamagedFileIsKeptAsideAndTheStartsAreCountedInTheFile) {
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("taximeter.json");
    const QByteArray damaged = R"({"speichern":{"startcounter":7,"driver_name":"An)";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(damaged);
    }
    store::FileStoreProvider stores(dir.path().toStdString());  // outlives the harness, which uses it to the end
    support::AppHarness app;
    rt::Platform p = app.fakes.services();
    p.stores = &stores;
    app.fakes.install(p);
    const auto storedCounter = [&] {
        const rt::Value record = store::FileStoreProvider(dir.path().toStdString()).open("taximeter")->get("speichern");
        const rt::Value* n = record.find("startcounter");
        return n ? *n : rt::Value();
    };

    testing::internal::CaptureStderr();
    Main& main = app.boot();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // Started as a first start, with the defaults: the privacy question comes.
    EXPECT_EQ(AppVars::startcounter, 0);
    EXPECT_EQ(AppVars::driver_name, "Mirko Tavelin");
    const QStringList aside = QDir(dir.path()).entryList({"taximeter.json.damaged-*"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    const QString kept = QDir(dir.path()).filePath(aside[0]);
    EXPECT_EQ(readFile(kept), damaged);

    main.onPolicy_OK();  // the start's save, made without waiting for it
    app.restart();       // the app ends at once, and starts again
    EXPECT_EQ(AppVars::startcounter, 2) << "the save made just before the end was on the device";
    AppVars::speicherSOWarten();
    EXPECT_EQ(storedCounter(), rt::Value(2));
    EXPECT_EQ(readFile(kept), damaged) << "the kept file is never written";
}

}  // namespace
