// A link the device cannot open (no browser, no handler for it) is shown in a dialog, as
// written, instead of nothing happening.
#include <gtest/gtest.h>

#include "Items/Alerts/Alert_Link.hpp"
#include "Items/Alerts/Alert_Policy.hpp"
#include "MyGraphics/MyMediumButton.hpp"
#include "Screens/Setting_Screen.hpp"
#include "ScreenFixture.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/Ticker.hpp"

namespace {

// Adds to the screen fixture a search for the link dialog over the whole display tree and a way to
// press a button by its label.
struct LinkDialog : support::ScreenFixture {
    // The dialog showing a link, wherever it lies on top; nullptr when there is none.
    std::shared_ptr<Alert_Link> shownLink() {
        auto all = support::findAll<Alert_Link>(*app.root);
        return all.empty() ? nullptr : all.back();
    }
    // FAIL() returns from this function only, not from the calling test, and needs a void return
    // type.
    void pressLabelled(const rt::DisplayObject& root, const std::string& label) {
        for (auto& b : support::findAll<Navibutton_Neu>(root))
            if (b->text() == label) return press(b);
        FAIL() << "no button " << label;
    }
};

TEST_F(LinkDialog, EvaluateShowsTheStorePageWhenItCannotBeOpened) {
    // The successful pass is the control: the same address is requested both times, but only the
    // refused one may bring up a dialog.
    for (bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "opened" : "no browser");
        app.fakes.urls.result = opens;
        app.fakes.urls.opened.clear();
        auto s = show<Setting_Screen>(ScreenKey::Setting_Screen);
        press(s->buttons[5]);  // "evaluate"
        settle();
        ASSERT_EQ(app.fakes.urls.opened, std::vector<std::string>{AppVars::app_Url});
        auto d = shownLink();
        ASSERT_EQ(d != nullptr, !opens);
        if (!d) continue;
        EXPECT_EQ(d->messageLabel()->text(), AppVars::app_Url);  // not upper-cased
        pressLabelled(*d, Lang::ok);
        settle();
        EXPECT_FALSE(shownLink());
        // The same screen object must still be current, so closing the dialog neither leaves nor
        // rebuilds the settings.
        EXPECT_EQ(Main::ms->currentScreen(), s);
    }
}

TEST_F(LinkDialog, MoreInfoAtTheFirstStartShowsThePrivacyPageAndTheStartGoesOn) {
    // The run begun by the fixture is ended first, so that the next boot loads the record with a
    // start counter of 0 and treats it as a first start.
    app.shutDown();
    app.store(rt::Value(rt::Value::Object{{"startcounter", 0}}));
    app.fakes.urls.result = false;
    app.boot();
    settle();
    auto policy = support::findAll<Alert_Policy>(*app.root);
    ASSERT_EQ(policy.size(), 1u);
    pressLabelled(*policy[0], "more Info");
    settle();
    auto d = shownLink();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->messageLabel()->text(), Main::privacyPageUrl());
    EXPECT_TRUE(support::reachable(app.time.stage, *d));
    // The ticker runs and the counter has gone from 0 to 1 in the store although the link dialog
    // is still open, so the start does not wait for an answer.
    EXPECT_TRUE(Main::ticker->started());
    EXPECT_EQ(*app.stored().find("startcounter"), rt::Value(1));
}

}  // namespace
