// The driver picture: addresses tried, the size, the holder named at the call, the flag.
#include <gtest/gtest.h>

#include <set>

#include "Screens/MainScreen_handler.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/PictureLoader.hpp"
#include "runtime/Graphics.hpp"
#include "support/AppHarness.hpp"

namespace {

// Stores the record but does not boot, so each test can first decide which pictures are missing.
// The size of 600 by 450 differs in shape from the holder, which makes stretching visible.
struct DriverPicture : ::testing::Test {
    support::AppHarness app;
    DriverPicture() {
        rt::Value r;
        r.set("startcounter", rt::Value(1));
        r.set("backgroundurl", rt::Value("/data/IMG20160305.jpg"));
        app.store(r);
        app.fakes.images.setSize("/data/IMG20160305.jpg", 600, 450);
    }
    // Empty when the child is no picture or has no image yet, so a wrong child shows up as a
    // failed comparison instead of a crash.
    static std::string sourceOf(const rt::Container& holder, std::size_t i) {
        auto pic = std::dynamic_pointer_cast<rt::Picture>(holder.childAt(i));
        return pic && pic->image() ? pic->image()->source() : "";
    }
};

TEST_F(DriverPicture, StoredOrDefaultPictureStretchedIntoTheHolder) {
    struct Case {
        const char* name;
        std::set<std::string> missing;
        const char* shown;  // nullptr: none
    };
    const Case cases[] = {
        {"stored picture", {}, "/data/IMG20160305.jpg"},
        {"stored file removed", {"/data/IMG20160305.jpg"}, "assets/bild/Driver.png"},
        {"nothing loadable", {"/data/IMG20160305.jpg", "assets/bild/Driver.png"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh start, because the stored picture is requested during boot() and
        // the missing files must be set before that.
        app.shutDown();
        app.fakes.images.missing = c.missing;
        app.boot();
        // One request carries both addresses, the stored one and the fallback, so a single answer
        // settles even the case where the first is missing.
        ASSERT_EQ(app.fakes.images.deliver(), 1u);
        EXPECT_EQ(app.fakes.images.loads.back(),
                  (std::pair<std::string, std::string>{"/data/IMG20160305.jpg", "assets/bild/Driver.png"}));
        auto holder = Main::ms->background_holder;
        EXPECT_EQ(PictureLoader::geladen, c.shown != nullptr);
        EXPECT_EQ(AppVars::backgroundurl, "/data/IMG20160305.jpg");  // the stored address stays
        if (!c.shown) {
            EXPECT_EQ(holder->numChildren(), 0u);
            continue;
        }
        ASSERT_EQ(holder->numChildren(), 1u);
        EXPECT_EQ(sourceOf(*holder, 0), c.shown);
        const rt::Rect r = holder->childAt(0)->boundsInParent();
        // 600 by 450 becomes 480 by 800: the width shrinks to 0.8 and the height grows to about
        // 1.78 times, so the proportions are not kept.
        EXPECT_DOUBLE_EQ(r.w, 480);
        EXPECT_DOUBLE_EQ(r.h, 800);
    }
}

TEST_F(DriverPicture, ALaterLoadGoesOnTopAndIntoTheHolderNamedAtTheCall) {
    app.boot();
    app.fakes.images.deliver();
    auto first = Main::ms->background_holder;

    AppVars::backgroundurl = "/data/second.jpg";
    PictureLoader::loadIMG();
    // The loader has to hold on to the holder it saw at the call. If it looked the holder up when
    // the answer arrives, the picture would land in this new one.
    Main::ms->background_holder = std::make_shared<rt::Container>();  // replaced before the answer
    app.fakes.images.deliver();
    // The earlier picture stays underneath at index 0; the new one is added after it and so is
    // drawn on top.
    ASSERT_EQ(first->numChildren(), 2u);
    EXPECT_EQ(sourceOf(*first, 1), "/data/second.jpg");
    EXPECT_EQ(Main::ms->background_holder->numChildren(), 0u);
}

}  // namespace
