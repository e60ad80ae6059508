// Choosing the driver picture: the copy's name, the gallery and the file path, a cancelled
// or impossible choice.
#include <gtest/gtest.h>

#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Bildholer.hpp"
#include "support/AppHarness.hpp"

namespace {

// The parts follow each other without padding, and the day of the month is not among them. 9 March
// 2016, 14:07:09 gives 2016, month 2, weekday 3, then 14, 7 and 9: IMG2016231479.jpg. A Sunday in
// January at midnight gives five zeros after the year.
TEST(PictureCopyName, YearMonthFromZeroWeekdayFromSundayAndTheTime) {
    const struct {
        rt::LocalTime when;
        const char* name;
    } cases[] = {
        {{2016, 3, 9, 14, 7, 9, 0, 0},
         "IMG20162314"
         "79.jpg"},                                         // a Wednesday in March
        {{2017, 1, 1, 0, 0, 0, 0, 0}, "IMG201700000.jpg"},  // a Sunday in January
        {{2026, 12, 26, 23, 59, 59, 0, 0},
         "IMG20261162359"
         "59.jpg"},  // a Saturday in December
    };
    for (const auto& c : cases) EXPECT_EQ(Bildholer::copyName(rt::fromLocal(c.when)), c.name);
}

// The record has to be stored before boot(), which starts the app from it. It names an earlier
// copy in the app's own folder, so the tests can see whether that copy is kept or deleted.
// deliver() answers the picture load of the start, so later answers belong to the choice under
// test.
struct PictureChoice : ::testing::Test {
    support::AppHarness app;
    PictureChoice() {
        rt::Value r;
        r.set("startcounter", rt::Value(1));
        r.set("backgoundurl_appstorage", rt::Value("/fake/appdata/IMG201620000.jpg"));
        app.store(r);
        app.boot();
        app.fakes.images.deliver();
        // The picture to choose and the earlier copy; the tests compare this whole set to find
        // copies left over or files wrongly deleted.
        app.fakes.storage.files = {"/pictures/a.jpg", "/fake/appdata/IMG201620000.jpg"};
    }
};

TEST_F(PictureChoice, GalleryCopyIsLoadedAndSavedAndThePreviousCopyDeleted) {
    Bildholer::holeBild();
    ASSERT_EQ(app.fakes.media.galleryPicks, 1);
    // Counted from here, since the start may have saved already.
    const int writes = app.fakes.stores.writes;
    ASSERT_TRUE(app.fakes.media.choose("/pictures/a.jpg"));
    // No time passes in this test, so the name worked out here is the one the choice gave its
    // copy.
    const std::string copy = "/fake/appdata/" + Bildholer::copyName(rt::dateSource().now());
    EXPECT_EQ(app.fakes.storage.files.count("/fake/appdata/IMG201620000.jpg"), 1u);  // until the copy is a picture
    EXPECT_EQ(app.fakes.stores.writes, writes);
    // Only now does the copy prove to be a picture. The new address, the save and the deletion of
    // the old copy all wait for this answer; doing any of them earlier would lose the old picture
    // when the new one cannot be loaded.
    app.fakes.images.deliver();
    EXPECT_EQ(app.fakes.storage.files, (std::set<std::string>{"/pictures/a.jpg", copy}));
    EXPECT_EQ(AppVars::backgroundurl, copy);
    EXPECT_EQ(AppVars::backgoundurl_appstorage, copy);
    EXPECT_EQ(app.fakes.images.loads.back().first, copy);
    EXPECT_EQ(app.fakes.stores.writes, writes + 1);
}

TEST_F(PictureChoice, WithoutAGalleryTheChosenFileIsUsedWhereItLies) {
    // Without a gallery the choice goes through the file browser, counted in browses rather than
    // galleryPicks.
    app.fakes.media.gallery = false;
    Bildholer::holeBild();
    ASSERT_EQ(app.fakes.media.browses, 1);
    ASSERT_TRUE(app.fakes.media.choose("/pictures/a.jpg"));
    app.fakes.images.deliver();
    EXPECT_EQ(AppVars::backgroundurl, "/pictures/a.jpg");
    // This address names the app's own copy. No copy is made on this path, so it keeps its old
    // value and the earlier file stays where it is.
    EXPECT_EQ(AppVars::backgoundurl_appstorage, "/fake/appdata/IMG201620000.jpg");
    EXPECT_TRUE(app.fakes.storage.copies.empty());
    EXPECT_TRUE(app.fakes.storage.deletions.empty());
    EXPECT_EQ(app.fakes.images.loads.back().first, "/pictures/a.jpg");
    EXPECT_EQ(app.stored().find("backgroundurl")->asString(), "/pictures/a.jpg");
}

TEST_F(PictureChoice, CancelledOrImpossibleChoicesChangeNothing) {
    const std::string before = AppVars::backgroundurl;
    const int writes = app.fakes.stores.writes;
    // Cancels once in the gallery and once in the file browser.
    for (bool gallery : {true, false}) {
        app.fakes.media.gallery = gallery;
        Bildholer::holeBild();
        ASSERT_TRUE(app.fakes.media.cancel());
    }
    app.fakes.storage.failCopies = true;  // the gallery's picture cannot be read
    app.fakes.media.gallery = true;
    Bildholer::holeBild();
    ASSERT_TRUE(app.fakes.media.choose("/pictures/a.jpg"));
    // A platform with no media service at all: the call has to return without a choice being
    // offered.
    rt::Platform none = app.fakes.services();
    none.media = nullptr;
    app.fakes.install(none);
    Bildholer::holeBild();

    EXPECT_EQ(AppVars::backgroundurl, before);
    EXPECT_EQ(AppVars::backgoundurl_appstorage, "/fake/appdata/IMG201620000.jpg");
    EXPECT_TRUE(app.fakes.storage.deletions.empty());
    EXPECT_EQ(app.fakes.stores.writes, writes);
}

TEST_F(PictureChoice, AFileThatIsNoPictureChangesNothing) {
    const std::string before = AppVars::backgroundurl;
    const int writes = app.fakes.stores.writes;
    app.fakes.storage.files.insert("/pictures/notes.jpg");
    // Both addresses have to fail, because the gallery path loads the copy and the file path loads
    // the chosen file itself.
    app.fakes.images.missing = {"/pictures/notes.jpg", "/fake/appdata/" + Bildholer::copyName(rt::dateSource().now())};
    for (bool gallery : {true, false}) {
        SCOPED_TRACE(gallery ? "gallery" : "file");
        app.fakes.media.gallery = gallery;
        Bildholer::holeBild();
        ASSERT_TRUE(app.fakes.media.choose("/pictures/notes.jpg"));
        app.fakes.images.deliver();
        EXPECT_EQ(AppVars::backgroundurl, before);
        EXPECT_EQ(AppVars::backgoundurl_appstorage, "/fake/appdata/IMG201620000.jpg");
        // The same set after both passes: the gallery pass has to delete the copy it made, and
        // neither pass may touch the chosen file or the earlier copy.
        EXPECT_EQ(app.fakes.storage.files,
                  (std::set<std::string>{"/pictures/a.jpg", "/pictures/notes.jpg", "/fake/appdata/IMG201620000.jpg"}));
        EXPECT_EQ(app.fakes.stores.writes, writes);
    }
}

}  // namespace
