#pragma once
// A later start (no privacy dialog, the splash gone) on which a test opens one screen
// and presses its controls where they are drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Items/Alerts/Alert_Base.hpp"
#include "Items/Navibutton_Neu.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Overlays/Status_Screen.hpp"
#include "VO/PositionVO.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "myFields/MyTextfield.hpp"
#include "support/AppHarness.hpp"
#include "support/TreeHelpers.hpp"

namespace support {

struct ScreenFixture : ::testing::Test {
    AppHarness app;

    void SetUp() override { bootWithoutSplash(); }

    void bootWithoutSplash() {
        if (app.stored().isNull()) app.store(rt::Value(rt::Value::Object{{"startcounter", 1}}));
        app.boot();
        app.fakes.images.deliver();
        app.time.advance(3100);
    }
    // Switches to `key` and lets the slide-in end.
    template <class S>
    std::shared_ptr<S> show(ScreenKey key) {
        Main::ms->switchTo(key);
        settle();
        auto s = std::dynamic_pointer_cast<S>(Main::ms->currentScreen());
        EXPECT_TRUE(s) << key.str();
        return s;
    }
    // Long enough for any slide (0.5 s) to end.
    void settle() { app.time.advance(600); }
    // A press where the object is drawn; fails the test when something covers it.
    void press(const std::shared_ptr<rt::DisplayObject>& o) {
        ASSERT_TRUE(o);
        ASSERT_TRUE(click(app.time.stage, *o)) << "covered or off screen";
    }
    std::string title() const { return Main::ms->status_Screen->title()->text(); }
    // The screen key of the last screen view: the screen switched to last.
    std::string lastView() const {
        const auto& v = app.fakes.analytics.screenViews;
        return v.empty() ? "" : v.back().substr(AppVars::Application_name.size() + 1);
    }
    // The dialog on top of the screen manager, if any.
    template <class D>
    std::shared_ptr<D> dialog() const {
        auto& ms = *Main::ms;
        return ms.numChildren() ? std::dynamic_pointer_cast<D>(ms.childAt(ms.numChildren() - 1)) : nullptr;
    }
    // Presses the button labelled `label` of the dialog on top, once it has slid in.
    void answer(const std::string& label) {
        settle();
        auto d = dialog<Alert_Base>();
        ASSERT_TRUE(d) << "no dialog";
        for (auto& b : findAll<Navibutton_Neu>(*d))
            if (b->text() == label) {
                press(b);
                settle();
                return;
            }
        FAIL() << "no button " << label;
    }
    static void addRoutes(int n) {
        for (int i = 0; i < n; ++i) AppVars::routeArray.push_back(std::make_shared<RouteVO>());
    }
    static void addPositions(int n) {
        for (int i = 0; i < n; ++i) AppVars::positionarr.push_back(std::make_shared<PositionVO>());
    }
    // The stored record's field `name` (null when absent).
    rt::Value storedField(const std::string& name) {
        rt::Value r = app.stored();
        const rt::Value* v = r.find(name);
        return v ? *v : rt::Value();
    }
};

}  // namespace support
