// The driver picture chosen from the gallery, on the real app storage and image loader:
// only the latest copy stays in storage, the state points to it and brings it back at
// the next start; a copy that has gone gives the default picture.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "QtTestApp.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Bildholer.hpp"
#include "eigeneKlasse/PictureLoader.hpp"
#include "platform/qt/desktop/QtAppStorage.hpp"
#include "platform/qt/window/QtImage.hpp"
#include "platform/qt/window/QtImageLoader.hpp"
#include "runtime/Graphics.hpp"
#include "support/AppHarness.hpp"

namespace {

class DriverPictureStorage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        QDir(dir_.path()).mkpath("Pictures");
        ASSERT_TRUE(photo("Pictures/red.jpg", Qt::red));
        ASSERT_TRUE(photo("Pictures/blue.png", Qt::blue, "PNG"));  // copied under a .jpg name all the same
        QFile notes(dir_.filePath("Pictures/notes.jpg"));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("not a picture");
        rt::Platform p = app_.fakes.services();
        p.storage = &storage_;
        p.images = &images_;
        app_.fakes.install(p);
        rt::Value r;
        r.set("startcounter", rt::Value(1));  // not the first start: no privacy dialog
        app_.store(r);
    }

    bool photo(const char* name, Qt::GlobalColor c, const char* format = "JPEG") {
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(c);
        return img.save(dir_.filePath(name), format);
    }
    // Chooses `name` from the gallery and lets the app find out whether it is a picture.
    void choose(const char* name) {
        const std::string before = AppVars::backgroundurl;
        const QStringList filesBefore = storedFiles();
        Bildholer::holeBild();
        ASSERT_TRUE(app_.fakes.media.choose(picture(name)));
        spinUntil([&] { return AppVars::backgroundurl != before || storedFiles() == filesBefore; });
    }
    std::string picture(const char* name) const { return dir_.filePath(name).toStdString(); }
    QStringList storedFiles() const { return QDir(storageDir()).entryList(QDir::Files); }
    QString storageDir() const { return dir_.filePath("appdata"); }

    void bootAndWaitForPicture() {
        app_.restart();
        ASSERT_TRUE(spinUntil([] { return PictureLoader::geladen; }));
    }
    // The picture the holder shows on top.
    std::shared_ptr<const QtImage> shown() const {
        auto holder = Main::ms->background_holder;
        if (holder->numChildren() == 0) return nullptr;
        auto pic = std::dynamic_pointer_cast<rt::Picture>(holder->childAt(holder->numChildren() - 1));
        return pic ? std::dynamic_pointer_cast<const QtImage>(pic->image()) : nullptr;
    }
    static bool mostlyBlue(const QtImage& img) {
        const QColor c = img.pixels().pixelColor(img.pixels().width() / 2, img.pixels().height() / 2);
        return c.blue() > 200 && c.red() < 60;
    }

    QTemporaryDir dir_;
    QtAppStorage storage_{dir_.filePath("appdata")};
    QtImageLoader images_{QString::fromUtf8(QUENTARO_ASSET_DIR_FOR_TESTS)};
    support::AppHarness app_;  // ends the application before the services above go
};

TEST_F(DriverPictureStorage, SecondChoiceReplacesTheFirstCopyAndComesBackAfterARestart) {
    bootAndWaitForPicture();
    app_.time.setDate({1457161449000});  // a Saturday
    choose("Pictures/red.jpg");
    const std::string first = AppVars::backgroundurl;
    app_.time.setDate({1457161449000 + 61000});
    choose("Pictures/blue.png");
    const std::string second = AppVars::backgroundurl;

    ASSERT_NE(first, second);
    EXPECT_EQ(storedFiles(), QStringList{QString::fromStdString(Bildholer::copyName({1457161449000 + 61000}))});
    EXPECT_EQ(QFileInfo(QString::fromStdString(second)).absolutePath(), storageDir());
    EXPECT_EQ(AppVars::backgoundurl_appstorage, second);
    EXPECT_EQ(app_.stored().find("backgroundurl")->asString(), second);
    EXPECT_EQ(app_.stored().find("backgoundurl_appstorage")->asString(), second);
    EXPECT_TRUE(QFile::exists(dir_.filePath("Pictures/red.jpg")));  // the gallery keeps its own

    bootAndWaitForPicture();
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->source(), second);
    EXPECT_TRUE(mostlyBlue(*shown()));

    ASSERT_TRUE(QFile::remove(QString::fromStdString(second)));
    bootAndWaitForPicture();
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->source(), "assets/bild/Driver.png");
    EXPECT_EQ(AppVars::backgroundurl, second);  // the address stays for a later return of the file
}

TEST_F(DriverPictureStorage, AFileThatCannotBeCopiedOrIsNoPictureKeepsThePictureInUse) {
    bootAndWaitForPicture();
    choose("Pictures/red.jpg");
    const std::string copy = AppVars::backgroundurl;
    const int writes = app_.fakes.stores.writes;

    for (const char* name : {"Pictures/gone.jpg", "Pictures/notes.jpg"}) {
        SCOPED_TRACE(name);
        app_.time.setDate({rt::dateSource().now().ms + 61000});  // a fresh name for each copy
        choose(name);
        EXPECT_EQ(AppVars::backgroundurl, copy);
        EXPECT_EQ(AppVars::backgoundurl_appstorage, copy);
        EXPECT_EQ(storedFiles(), QStringList{QFileInfo(QString::fromStdString(copy)).fileName()});
        EXPECT_EQ(app_.fakes.stores.writes, writes);
    }
}

TEST_F(DriverPictureStorage, ARecordedCopyThatIsNotOneOfOursIsNeverDeleted) {
    bootAndWaitForPicture();
    ASSERT_TRUE(photo("Pictures/keep.jpg", Qt::green));
    QDir(storageDir()).mkpath("sub");
    for (const char* name : {"appdata/taximeter.json", "appdata/sub/IMG201620000.jpg", "appdata/IMG2016.png"}) {
        QFile f(dir_.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    const std::string appdata = storageDir().toStdString();
    const std::string cases[] = {
        picture("Pictures/keep.jpg"),       // a user's file elsewhere
        "../Pictures/keep.jpg",             // relative: out of the storage
        appdata + "/../Pictures/keep.jpg",  // through the storage
        appdata + "/taximeter.json",        // the app's own state
        "taximeter.json",
        appdata + "/sub/IMG201620000.jpg",  // not directly in the storage
        appdata + "/IMG2016.png",           // not a name of our copies
    };
    for (const std::string& recorded : cases) {
        SCOPED_TRACE(recorded);
        AppVars::backgoundurl_appstorage = recorded;
        app_.time.setDate({rt::dateSource().now().ms + 61000});
        choose("Pictures/red.jpg");
        EXPECT_NE(AppVars::backgoundurl_appstorage, recorded);  // the new copy is in use
        for (const char* name :
             {"Pictures/keep.jpg", "appdata/taximeter.json", "appdata/sub/IMG201620000.jpg", "appdata/IMG2016.png"})
            EXPECT_TRUE(QFile::exists(dir_.filePath(name))) << name;
    }
}

}  // namespace
