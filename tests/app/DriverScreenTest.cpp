// The driver screen: the name taken over only through its own buttons, the picture
// choice, the reset and the ways out.
#include <gtest/gtest.h>

#include <functional>

#include "MyGraphics/MyLargeButton.hpp"
#include "MyGraphics/MyMediumButton.hpp"
#include "Screens/Driver_Screen.hpp"
#include "Screens/Taximeter_Screen.hpp"
#include "eigeneKlasse/Bildholer.hpp"
#include "myFields/MyTextInput.hpp"
#include "runtime/Graphics.hpp"
#include "ScreenFixture.hpp"

namespace {

// Drives the driver screen as a user would, by presses and keys, and compares two places: the name
// in AppVars and the fields in the store. Typed text stays in the input until one of the screen's
// own buttons is pressed; that press takes the name over, and once the app has settled the store
// holds it too. Each test therefore types, presses, settles or answers a dialog, and only then
// compares. AppVars is shared by the whole app, so a test that changes it has to mind what the
// next screen starts from.
struct DriverScreen : support::ScreenFixture {
    std::shared_ptr<Driver_Screen> open() { return show<Driver_Screen>(ScreenKey::Driver_Screen); }
    // Types into the name input as a desktop user does: a press into it (the caret goes
    // where it is pressed, the middle), End, then the keys; '<' is backspace.
    void typeName(Driver_Screen& s, const std::string& keys) {
        press(s.nameInput);
        // Holds for the 13 characters of "Mirko Tavelin", whose middle falls at 7, so the helper
        // needs that name in the input.
        EXPECT_EQ(s.nameInput->caret(), 7u);
        // Without End, the backspaces would eat the first half of the name and not its end.
        app.time.stage.keyDown(rt::kEndKey);
        for (char k : keys) {
            if (k == '<')
                app.time.stage.keyDown(rt::kBackspaceKey);
            else
                app.time.stage.keyDown(k, std::string(1, k));
        }
    }
};

TEST_F(DriverScreen, EachWayOutTakesOverTheNameAndSavesIt) {
    // With a route stored, the statistics button's text carries the currency; without one it is
    // the bare word, as the next test expects.
    addRoutes(1);
    const struct {
        const char* name;
        std::function<std::shared_ptr<rt::DisplayObject>(Driver_Screen&)> button;
        ScreenKey next;
    } ways[] = {
        {"back", [](Driver_Screen& s) { return s.backButton; }, ScreenKey::Taximeter_Screen},
        {"statistics", [](Driver_Screen& s) { return s.statisticsButton; }, ScreenKey::Statistics_Screen},
        {"language", [](Driver_Screen& s) { return s.languageButton; }, ScreenKey::Language_Screen},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        auto s = open();
        EXPECT_EQ(s->statisticsButton->text(), "Statistics - $");
        // Seven backspaces cut "Tavelin" and leave "Mirko " with its space, so the first round
        // ends in "Mirko Anna back".
        typeName(*s, std::string("<<<<<<<") + "Anna " + w.name);
        EXPECT_EQ(AppVars::driver_name, "Mirko Tavelin");  // not before leaving
        press(w.button(*s));
        settle();
        EXPECT_EQ(lastView(), w.next.str());
        EXPECT_EQ(AppVars::driver_name, std::string("Mirko Anna ") + w.name);
        EXPECT_EQ(storedField("driver_name"), rt::Value(AppVars::driver_name));
        // The next round needs the 13 letters again, for the caret check and for the seven
        // backspaces.
        AppVars::driver_name = "Mirko Tavelin";
    }
}

TEST_F(DriverScreen, AnEmptiedNameIsTakenOver) {
    auto s = open();
    EXPECT_EQ(s->statisticsButton->text(), "Statistics");
    // Twenty is more than the 13 characters there, so the last seven backspaces meet an empty
    // input.
    typeName(*s, std::string(20, '<'));
    press(s->backButton);
    settle();
    EXPECT_EQ(AppVars::driver_name, "");
    EXPECT_EQ(storedField("driver_name"), rt::Value(""));
}

TEST_F(DriverScreen, ANameLeftThroughTheExitDialogIsNotTakenOver) {
    auto s = open();
    typeName(*s, "<<<<<<<Anna");
    app.time.stage.keyDown(rt::kBackKey);
    answer("yes");
    EXPECT_EQ(app.fakes.device.exits, 1);
    EXPECT_EQ(storedField("driver_name"), rt::Value("Mirko Tavelin"));
    // After the restart the name comes from the store, which never got the typed one.
    app.restart();
    EXPECT_EQ(AppVars::driver_name, "Mirko Tavelin");
}

TEST_F(DriverScreen, TheChosenPictureShowsOnTheScreenAtOnce) {
    auto s = open();
    app.fakes.storage.files.insert("/pictures/me.jpg");
    press(s->galleryButton);
    ASSERT_TRUE(app.fakes.media.choose("/pictures/me.jpg"));
    app.fakes.images.deliver();  // found to be a picture
    app.fakes.images.deliver();  // loaded into the holder
    // The newly loaded picture is the holder's last child.
    const auto pic = std::dynamic_pointer_cast<rt::Picture>(s->imageholder->childAt(s->imageholder->numChildren() - 1));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->image()->source(), AppVars::backgroundurl);
    EXPECT_EQ(Main::ms->currentScreen(), s);  // the screen stays
}

TEST_F(DriverScreen, ResetAsksThenRestoresTheDefaultsAndLeaves) {
    AppVars::backgroundurl = "/fake/appdata/IMG201620000.jpg";
    AppVars::backgoundurl_appstorage = AppVars::backgroundurl;
    AppVars::driver_name = "Anna";
    auto s = open();
    const auto oldHolder = Main::ms->background_holder;
    press(s->resetButton);
    answer("no");
    EXPECT_EQ(Main::ms->currentScreen(), s);
    EXPECT_EQ(Main::ms->background_holder, oldHolder);

    press(s->resetButton);
    answer("yes");
    EXPECT_TRUE(std::dynamic_pointer_cast<Taximeter_Screen>(Main::ms->currentScreen()));
    EXPECT_EQ(AppVars::driver_name, "Mirko Tavelin");
    EXPECT_EQ(AppVars::backgroundurl, "assets/bild/Driver.png");
    EXPECT_EQ(AppVars::backgoundurl_appstorage, "/fake/appdata/IMG201620000.jpg");  // until the next choice
    EXPECT_NE(Main::ms->background_holder, oldHolder);
    EXPECT_EQ(app.fakes.images.loads.back().first, "assets/bild/Driver.png");
    // The reset leaves the chosen picture's file in place, since backgoundurl_appstorage still
    // names it.
    EXPECT_TRUE(app.fakes.storage.deletions.empty());
    EXPECT_EQ(storedField("driver_name"), rt::Value("Mirko Tavelin"));
    EXPECT_EQ(storedField("backgroundurl"), rt::Value("assets/bild/Driver.png"));
}

}  // namespace
