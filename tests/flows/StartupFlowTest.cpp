// Start-up and exit as a person meets them: the privacy dialog at the first start, the
// splash, and the exit dialog behind the back key.
#include <gtest/gtest.h>

#include "Items/Alerts/Alert_Policy.hpp"
#include "Items/Alerts/Alert_Yes.hpp"
#include "Items/Navibutton_Neu.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Overlays/Status_Screen.hpp"
#include "Screens/Splash_Screen.hpp"
#include "Screens/Taximeter_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Settings.hpp"
#include "eigeneKlasse/Ticker.hpp"
#include "myFields/MyTextfield.hpp"
#include "support/AppHarness.hpp"
#include "support/TreeHelpers.hpp"

namespace {

// Unlike the reminder tests, nothing is started here in advance: each test first decides what the
// store holds and then calls boot().
struct StartFlow : ::testing::Test {
    support::AppHarness app;
    int ticks = 0;
    rt::Subscriptions tickSub;

    Main& boot() {
        Main& m = app.boot();
        // boot() can run twice in one test, so the old subscription goes first and a tick is not
        // counted double.
        tickSub.clear();
        tickSub += Main::ticker->addEventListener(EventName::tick, [this](rt::Event&) { ++ticks; });
        return m;
    }
    // Only fills the store; it must come before boot(), which reads the counter. Without it the
    // store is empty and the start counts as the first.
    void laterStart() {
        rt::Value r;
        r.set("startcounter", rt::Value(3));
        app.store(r);
    }
    template <class D>
    std::vector<std::shared_ptr<D>> dialogs() const {
        return support::findAll<D>(*app.root);
    }
    // Presses the dialog button labelled `label` of the topmost dialog that has one.
    bool press(const std::string& label) {
        // Searches from the back, so with two exit dialogs open "no" closes the upper one. Returns
        // false when no button has the label, which the callers assert on.
        auto buttons = support::findAll<Navibutton_Neu>(*app.root);
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
            if ((*it)->text() == label) return support::click(app.time.stage, *(*it)->bg);
        return false;
    }
    int storedCounter() {
        rt::Value s = app.stored();
        // An empty store or a missing counter gives -1, which no start writes, so "not saved yet"
        // differs from any count.
        const rt::Value* counter = s.isObject() ? s.find("startcounter") : nullptr;
        return counter ? static_cast<int>(counter->asNumber()) : -1;
    }
};

TEST_F(StartFlow, FirstStartAsksAboutPrivacyBeforeAnythingTicks) {
    Main& main = boot();
    auto policy = dialogs<Alert_Policy>();
    ASSERT_EQ(policy.size(), 1u);
    // On the root, above the screen manager and its splash.
    EXPECT_EQ(policy[0]->parent(), &main);
    // A higher child index is drawn later and so lies on top.
    EXPECT_GT(main.indexOf(policy[0].get()), main.indexOf(Main::ms.get()));
    EXPECT_EQ(policy[0]->messageLabel()->text(), Lang::policy);
    EXPECT_EQ(policy[0]->headerLabel()->text(), "INFO");

    // The picture is there and five seconds pass, so only the unanswered dialog can be holding
    // back the ticks, the saving and the splash.
    app.fakes.images.deliver();
    app.time.advance(5000);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(storedCounter(), -1);
    EXPECT_TRUE(support::isShown(*Main::ms->splash()));

    ASSERT_TRUE(press("ok"));
    app.time.advance(500);
    EXPECT_GT(ticks, 0);
    // From nothing stored to 1: the first start is counted only once the question is answered.
    EXPECT_EQ(storedCounter(), 1);
    EXPECT_TRUE(dialogs<Alert_Policy>().empty());
    EXPECT_TRUE(app.fakes.urls.opened.empty());
}

TEST_F(StartFlow, MoreInfoOpensThePartnerPageAndTheStartGoesOn) {
    boot();
    app.time.advance(500);
    // This button counts as an answer too: it opens the page, closes the dialog and lets the start
    // go on as "ok" does.
    ASSERT_TRUE(press("more Info"));
    EXPECT_EQ(app.fakes.urls.opened,
              std::vector<std::string>{Settings::privacyPageBase() + "/intl/en/policies/privacy/partners/"});
    app.time.advance(500);
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(storedCounter(), 1);
    EXPECT_TRUE(dialogs<Alert_Policy>().empty());
}

// The splash goes only when both the answer and the picture are there, then in 3 s;
// afterwards presses reach the first screen.
TEST_F(StartFlow, SplashWaitsForTheAnswerAndThePicture) {
    struct Case {
        const char* name;
        bool pictureFirst;
    };
    // Both orders are tried, since whichever comes second must start the fade.
    for (const Case c : {Case{"picture, then answer", true}, Case{"answer, then picture", false}}) {
        SCOPED_TRACE(c.name);
        app.shutDown();
        // The first round saved its counter. Left in the store, it would make the second round a
        // later start, with no dialog to answer.
        app.fakes.stores.content("taximeter").clear();
        boot();
        auto splash = Main::ms->splash();
        app.time.advance(1000);
        if (c.pictureFirst)
            app.fakes.images.deliver();
        else
            ASSERT_TRUE(press("ok"));
        // Longer than the whole fade of 3 s, so a splash that had started too early would show it
        // here.
        app.time.advance(4000);
        EXPECT_EQ(splash->alpha(), 1);

        if (c.pictureFirst)
            ASSERT_TRUE(press("ok"));
        else
            app.fakes.images.deliver();
        // Half of the 3 s, where an even fade stands near 0.5; the limit of 0.7 leaves some room.
        app.time.advance(1500);
        EXPECT_LT(splash->alpha(), 0.7);
        // A half-faded splash still covers the screen and keeps presses from it.
        EXPECT_FALSE(support::reachable(app.time.stage, *Main::ms->taximeter_Screen->nametf->parent()));
        // 1500 + 1600 = 3100 ms, just past the end of the fade.
        app.time.advance(1600);
        EXPECT_FALSE(splash->visible());
    }
}

TEST_F(StartFlow, LaterStartsShowNoDialogAndTheFirstScreenIsUsable) {
    laterStart();
    boot();
    EXPECT_TRUE(dialogs<Alert_Policy>().empty());
    app.fakes.images.deliver();
    app.time.advance(3100);
    EXPECT_GT(ticks, 0);
    // The stored 3 plus this start.
    EXPECT_EQ(storedCounter(), 4);
    EXPECT_FALSE(Main::ms->splash()->visible());
    EXPECT_EQ(Main::ms->status_Screen->title()->text(), Lang::appname);
    auto holder = Main::ms->background_holder;
    // By now the shared background has been moved into the first screen, and a press must be able
    // to reach it there.
    EXPECT_EQ(holder->parent(), Main::ms->taximeter_Screen.get());
    EXPECT_EQ(holder->numChildren(), 1u);
    EXPECT_TRUE(support::reachable(app.time.stage, *holder));
}

TEST_F(StartFlow, BackKeyOpensOneExitDialogPerPressAndNoOnlyClosesIt) {
    laterStart();
    boot();
    app.fakes.images.deliver();
    app.time.advance(3100);

    app.time.stage.keyDown(rt::kBackKey);
    app.time.advance(500);
    // A second press while the first dialog is open adds another one on top instead of closing or
    // reusing it.
    app.time.stage.keyDown(rt::kBackKey);
    app.time.advance(500);
    auto exits = dialogs<Alert_Yes>();
    ASSERT_EQ(exits.size(), 2u);
    EXPECT_EQ(exits[0]->parent(), Main::ms.get());
    EXPECT_EQ(exits[1]->headerLabel()->text(), rt::toUpperUnicode(Lang::exit_app));
    EXPECT_EQ(exits[1]->messageLabel()->text(), rt::toUpperUnicode(Lang::want_exit_app));

    // Counted after the start has done its own saving, so an unchanged number at the end shows
    // that "no" writes nothing.
    const int writes = app.fakes.stores.writes;
    ASSERT_TRUE(press("no"));
    app.time.advance(500);
    EXPECT_EQ(dialogs<Alert_Yes>().size(), 1u);
    ASSERT_TRUE(press("no"));
    app.time.advance(500);
    EXPECT_TRUE(dialogs<Alert_Yes>().empty());
    EXPECT_EQ(app.fakes.device.exits, 0);
    EXPECT_EQ(app.fakes.stores.writes, writes);
    EXPECT_TRUE(support::reachable(app.time.stage, *Main::ms->background_holder));
}

// The back key works over the first start's privacy dialog too: every exit dialog comes
// on top, where it can be answered, and the privacy dialog waits beneath.
TEST_F(StartFlow, ExitDialogsComeOverThePrivacyDialog) {
    boot();
    app.time.advance(600);
    for (int i = 0; i < 3; ++i) {
        app.time.stage.keyDown(rt::kBackKey);
        app.time.advance(500);
    }
    // All three are open at once and none has replaced another.
    auto exits = dialogs<Alert_Yes>();
    ASSERT_EQ(exits.size(), 3u);
    auto policy = dialogs<Alert_Policy>().at(0);
    // Both are looked up on the root: while the privacy dialog is open, exit dialogs go there.
    // Under the screen manager, their usual parent, they would lie beneath it and could not be
    // answered.
    EXPECT_GT(app.root->indexOf(exits.back().get()), app.root->indexOf(policy.get()));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(press("no"));
        // Gives the closed dialog time to leave the tree, so the next press finds the one below
        // it.
        app.time.advance(500);
    }
    EXPECT_TRUE(dialogs<Alert_Yes>().empty());
    EXPECT_EQ(app.fakes.device.exits, 0);
    ASSERT_TRUE(press("ok"));  // the privacy dialog is answered last
    app.time.advance(500);
    EXPECT_TRUE(dialogs<Alert_Policy>().empty());
    EXPECT_GT(ticks, 0);

    // With the privacy dialog gone, the next exit dialog is back under the screen manager.
    app.time.stage.keyDown(rt::kBackKey);
    app.time.advance(500);
    ASSERT_EQ(dialogs<Alert_Yes>().size(), 1u);
    EXPECT_EQ(dialogs<Alert_Yes>()[0]->parent(), Main::ms.get());
    ASSERT_TRUE(press("yes"));
    // No time passes between the press and this check: yes ends the app within the click itself.
    EXPECT_EQ(app.fakes.device.exits, 1);
}

TEST_F(StartFlow, YesOnTheExitDialogSavesAndEnds) {
    laterStart();
    boot();
    app.time.advance(100);
    // Changed only in memory after the start, so finding it in the store proves that the exit
    // saved it.
    AppVars::driver_name = "Ana";
    app.time.stage.keyDown(rt::kBackKey);
    app.time.advance(500);
    ASSERT_TRUE(press("yes"));
    EXPECT_EQ(app.fakes.device.exits, 1);
    const rt::Value saved = app.stored();
    // Stops the test if the key is missing, before the next line dereferences the pointer.
    ASSERT_TRUE(saved.find("driver_name"));
    EXPECT_EQ(*saved.find("driver_name"), rt::Value("Ana"));
}

}  // namespace
