// The screen manager: layers, switching by key, screen views, the overlays, the splash
// and the common screen pattern.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "MyGraphics/MyRecButton.hpp"
#include "MyGraphics/MySmallButton.hpp"
#include "MyGraphics/Tweening.hpp"
#include "Screens/BaseScreen.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Overlays/Status_Screen.hpp"
#include "Screens/Overlays/Werbung_O_Screen.hpp"
#include "Screens/Splash_Screen.hpp"
#include "Screens/Taximeter_Screen.hpp"
#include "Screens/TransTweenScreen.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/PictureLoader.hpp"
#include "eigeneKlasse/Ticker.hpp"
#include "myFields/MyTextfield.hpp"
#include "support/AppHarness.hpp"
#include "support/TreeHelpers.hpp"

namespace {

// Runs the real screen manager inside an app started on fake services and compares its object
// tree, its titles and the recorded screen views. Time moves only when a test advances the harness
// clock, so the size and order of those steps are part of each check. The ScreenManager fixture
// boots the app and steps past the splash, after which tests switch screens by key. ScreenPattern
// builds on it and puts a small screen of its own straight into the screen layer, to follow the
// slide-in, the slide-out and the switch at its end.
constexpr ScreenKey kTaxi = ScreenKey::Taximeter_Screen;

// A later start (no privacy dialog) with the splash gone.
struct ScreenManager : ::testing::Test {
    support::AppHarness app;
    // Not owned, and null until a test has booted; ScreenPattern::show takes the null as the sign
    // that it must boot. It has to be fetched again from Main::ms after a restart.
    MainScreen_handler* ms = nullptr;

    // The order counts: the record must be stored before boot to make this a later start, and the
    // images must be delivered before the clock moves, because the splash waits for its picture.
    // The 3100 ms cover the fade of 3 s and the frame at which it starts. A failing ASSERT leaves
    // only this function; the calling test goes on.
    void bootWithoutSplash() {
        app.store(rt::Value(rt::Value::Object{{"startcounter", 1}}));
        app.boot();
        ms = Main::ms.get();
        app.fakes.images.deliver();
        app.time.advance(3100);
        ASSERT_FALSE(ms->splash()->visible());
    }
    const std::vector<std::string>& views() const { return app.fakes.analytics.screenViews; }
    // Uses the application name of the moment of the call, so a test that renames the app has to
    // build its expected text with that in mind.
    std::string view(ScreenKey key) const { return AppVars::Application_name + " " + key.str(); }
    std::string title() const { return ms->status_Screen->title()->text(); }
};

TEST_F(ScreenManager, LayersFromBottomToTopAfterActivate) {
    bootWithoutSplash();
    // Stops the test on a wrong count, since the lines below index children 0 to 5.
    ASSERT_EQ(ms->numChildren(), 6u);
    EXPECT_STREQ(ms->childAt(0)->kind(), "Picture");  // the background
    EXPECT_EQ(ms->childAt(1), ms->screenLayer());
    EXPECT_EQ(ms->childAt(2), ms->transitionLayer());
    EXPECT_EQ(ms->childAt(3), ms->werbung_O_Screen);
    EXPECT_EQ(ms->childAt(4), ms->status_Screen);
    EXPECT_EQ(ms->childAt(5), ms->splash());
    EXPECT_EQ(ms->currentScreen(), ms->taximeter_Screen);
    EXPECT_EQ(title(), Lang::appname);
    EXPECT_EQ(ms->werbung_O_Screen->nameLabel()->text(), "Quentaro Pro");
}

TEST_F(ScreenManager, EverySwitchBuildsAFreshScreenAndReportsOneView) {
    bootWithoutSplash();
    // The boot itself reports one view, so the two switches below bring the total to three.
    EXPECT_EQ(views(), std::vector<std::string>{view(kTaxi)});

    // The shared pointers keep the replaced screens alive. Were they freed, a new screen could get
    // the same address and the comparisons for inequality would prove nothing.
    auto first = ms->taximeter_Screen;
    ms->switchTo(kTaxi);
    auto second = ms->taximeter_Screen;
    ms->switchTo(kTaxi);
    EXPECT_EQ(views(), (std::vector<std::string>{view(kTaxi), view(kTaxi), view(kTaxi)}));
    EXPECT_NE(first, second);
    EXPECT_NE(second, ms->taximeter_Screen);
    EXPECT_FALSE(second->parent());
    EXPECT_EQ(ms->screenLayer()->numChildren(), 1u);
    EXPECT_EQ(ms->currentScreen(), ms->taximeter_Screen);
    EXPECT_EQ(ms->neuerScreenName, "");
}

// Every key builds a screen, and the key is the class name of that screen.
TEST_F(ScreenManager, EveryKeyBuildsAScreenOfItsOwnClass) {
    bootWithoutSplash();
    for (ScreenKey key : ScreenKey::all()) {
        SCOPED_TRACE(key.str());
        auto screen = MainScreen_handler::buildScreen(key);
        ASSERT_TRUE(screen);
        // On a reference to a polymorphic object typeid gives the dynamic type, so the concrete
        // screen class is compared and not the declared pointer type. The name matches the key
        // only while the screen classes stand in the global namespace, since a namespace would
        // appear as a prefix.
        const auto& object = *screen;
        int status = 0;
        // With a null buffer the function allocates the name with malloc, hence free and not
        // delete below. On failure it returns null, which the status check catches before a string
        // is made from it.
        char* name = abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(std::string(name), key.str());
        std::free(name);
        EXPECT_TRUE(std::dynamic_pointer_cast<BaseScreen>(screen));
    }
}

// Throws out of the report itself and records nothing. The manager has to catch the exception, or
// it would end the test at the switch.
struct ThrowingAnalytics : support::FakeAnalytics {
    void screenView(const std::string&) override { throw std::runtime_error("offline"); }
};

TEST_F(ScreenManager, SwitchesGoOnWithoutAWorkingAnalyticsService) {
    ThrowingAnalytics throwing;
    struct Case {
        const char* name;
        rt::AnalyticsClient* client;
        bool supported;
    };
    // The supported flag is set on the app's own fake, so it matters only in the second row, where
    // that fake is the installed client.
    const Case cases[] = {
        {"missing", nullptr, true},
        {"not supported", &app.fakes.analytics, false},
        {"failing", &throwing, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app.fakes.analytics.screenViews.clear();
        app.fakes.analytics.isSupported = c.supported;
        // The changed set of services is installed before the restart, so the view reported at
        // boot already meets the client under test, not just the explicit switch.
        rt::Platform p = app.fakes.services();
        p.analytics = c.client;
        app.fakes.install(p);
        app.restart();
        ms = Main::ms.get();
        ASSERT_TRUE(ms->taximeter_Screen);
        ms->switchTo(kTaxi);
        EXPECT_EQ(ms->currentScreen(), ms->taximeter_Screen);
        EXPECT_TRUE(app.fakes.analytics.screenViews.empty());
    }
}

TEST_F(ScreenManager, FadedSwitchBuildsTheScreenUnderTheCover) {
    bootWithoutSplash();
    auto old = ms->currentScreen();
    ms->switchTo(kTaxi, true);
    ASSERT_EQ(ms->transitionLayer()->numChildren(), 1u);
    auto cover = ms->transitionLayer()->childAt(0);
    EXPECT_TRUE(std::dynamic_pointer_cast<TransTweenScreen>(cover));
    EXPECT_EQ(cover->alpha(), 0);

    // The screens change half a second in: at 490 ms the old one is still current, at 510 ms the
    // new one is there and reported while the cover is still in its layer. At 1010 ms the cover
    // has gone too.
    app.time.advance(490);
    EXPECT_EQ(ms->currentScreen(), old);
    EXPECT_EQ(views().size(), 1u);
    app.time.advance(20);
    EXPECT_NE(ms->currentScreen(), old);
    EXPECT_EQ(views().size(), 2u);
    EXPECT_EQ(ms->transitionLayer()->numChildren(), 1u);
    app.time.advance(500);
    EXPECT_EQ(ms->transitionLayer()->numChildren(), 0u);
}

TEST_F(ScreenManager, RecordingIndicatorBlinksWhileSwitchedOn) {
    bootWithoutSplash();
    auto rec = ms->status_Screen->recButton();
    // Gives the title a known text that the last check finds again: the indicator must leave it
    // alone.
    ms->status_Screen->set_Status("Quentaro");
    EXPECT_FALSE(rec->visible());

    ms->status_Screen->set_record(true);
    EXPECT_TRUE(rec->visible());
    EXPECT_EQ(rec->x(), 5);
    EXPECT_EQ(rec->y(), 5);
    // Switched on, it starts opaque: out in a second and in again, two steps a second.
    std::vector<double> steps;
    // Samples at 0, 250 and so on up to 2000 ms, the first before any time passes. Alpha moves by
    // 0.5 every 500 ms, so each value is seen twice: 0.5 at 500 and 750, 0 at 1000 and 1250.
    // Halves are exact in a double, so the lists can be compared without a tolerance.
    for (int i = 0; i < 9; ++i) {
        steps.push_back(rec->alpha());
        app.time.advance(250);
    }
    EXPECT_EQ(steps, (std::vector<double>{1, 1, 0.5, 0.5, 0, 0, 0.5, 0.5, 1}));

    ms->status_Screen->set_record(false);
    EXPECT_FALSE(support::isShown(*rec));
    EXPECT_EQ(title(), "Quentaro");
}

TEST_F(ScreenManager, FooterShowsTheNewNameOnlyAfterALanguageChange) {
    bootWithoutSplash();
    auto footer = ms->werbung_O_Screen;
    // Only the variable changes here. The footer survives the switch with its label as it was,
    // until the two Lang calls below.
    AppVars::Application_name = "Renamed";
    ms->switchTo(kTaxi);
    EXPECT_EQ(footer->nameLabel()->text(), "Quentaro Pro");

    Lang::setrussian();
    Lang::setAppName();
    EXPECT_EQ(footer->nameLabel()->text(), Lang::appname_pro);
    EXPECT_EQ(footer->nameLabel()->textFormat().color, AppVars::yellow);
    EXPECT_EQ(footer->nameLabel()->textFormat().size, 30);
}

// The splash goes at the first tick at which the picture is there, over 3 s; when no
// picture can be loaded, or no answer comes within the bounded wait, it goes anyway.
TEST_F(ScreenManager, SplashFadesOnceThePictureIsThereOrCannotCome) {
    struct Case {
        const char* name;
        bool answer;
        bool loadable;
        std::int64_t fadeStartsAfterMs;
    };
    // The start of the fade is counted from boot. An answer at 2000 ms starts it whether it brings
    // the picture or a failure; without an answer the manager's own limit does.
    const Case cases[] = {
        {"picture loaded after 2 s", true, true, 2000},
        {"no picture at all", true, false, 2000},
        {"no answer", false, false, MainScreen_handler::kSplashMaxWaitMs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app.shutDown();
        app.store(rt::Value(rt::Value::Object{{"startcounter", 1}}));
        app.fakes.images.missing.clear();
        // Both addresses must fail, as the alternative could otherwise still supply the picture.
        if (!c.loadable) app.fakes.images.missing = {AppVars::backgroundurl, AppVars::backgroundurl_alternativ};
        const std::int64_t bootedAt = app.time.now();
        app.boot();
        auto splash = Main::ms->splash();
        ASSERT_TRUE(splash->visible());
        // The screen is already built under the splash, but a press cannot get to it yet.
        EXPECT_FALSE(support::reachable(app.time.stage, *Main::ms->taximeter_Screen->nametf));

        // advance takes a span, so the time already spent since bootedAt is subtracted. If boot
        // used none, the first row advances 2000 - 20 = 1980 ms, which ends 20 ms before the fade
        // is due.
        app.time.advance(bootedAt + c.fadeStartsAfterMs - 20 - app.time.now());
        if (c.answer) app.fakes.images.deliver();
        EXPECT_EQ(splash->alpha(), 1);
        // The 20 ms reach the due moment and 1500 ms are half of the fade, so alpha is near 0.5;
        // the wide range allows for the frame at which it began.
        app.time.advance(20 + 1500);
        EXPECT_GT(splash->alpha(), 0.3);
        EXPECT_LT(splash->alpha(), 0.7);
        app.time.advance(1500 + 20);  // the fade starts at the first frame after the moment
        EXPECT_FALSE(splash->visible());
        // True in the first row only: the splash also goes without a picture, so its end says
        // nothing about loading.
        EXPECT_EQ(PictureLoader::geladen, c.answer && c.loadable);
    }
}

// A screen that follows the common pattern with four groups and two targets.
class PatternScreen : public BaseScreen {
public:
    // This list fixes the order in which flagged targets are switched to at the end of the
    // slide-out. With both flagged, kFirst comes first and kTaxi stays.
    PatternScreen() : BaseScreen({kFirst, kTaxi}) {}
    static constexpr ScreenKey kFirst = ScreenKey::Statistics_Screen;
    std::shared_ptr<MySmallButton> top = std::make_shared<MySmallButton>();
    std::shared_ptr<MySmallButton> bottom = std::make_shared<MySmallButton>();
    std::shared_ptr<rt::Container> left = std::make_shared<rt::Container>();
    std::shared_ptr<rt::Container> right = std::make_shared<rt::Container>();
    int ticks = 0;

protected:
    std::string title() const override { return "Pattern"; }
    // The positions set here are the places of rest; addSlide adds the outside coordinate on one
    // axis. The top button, for example, comes from y -50, rests at 50 and leaves to -50 again.
    void build() override {
        top->setY(50);
        bottom->setPosition(160, 680);
        left->setY(200);
        right->setPosition(20, 300);
        // The element type is spelled out because buttons and containers have different pointer
        // types, from which no common list type could be deduced.
        for (auto& g : std::initializer_list<std::shared_ptr<rt::DisplayObject>>{top, bottom, left, right}) addChild(g);
        addSlide(top, Axis::Y, -50);
        addSlide(bottom, Axis::Y, 850);
        addSlide(left, Axis::X, -480);
        // With two outside values the group enters from 480 and leaves to -480, crossing the
        // canvas.
        addSlide(right, Axis::X, 480, -480);
        subs += top->addEventListener(rt::ev::Click, [this](rt::Event&) { leaveTo(kTaxi); });
        subs += bottom->addEventListener(rt::ev::Click, [this](rt::Event&) { leaveTo(kFirst); });
        // The ticker lives on after this screen and the lambda holds a bare this, so the
        // subscription has to be kept in subs, which ends it when the screen is discarded.
        subs += Main::ticker->addEventListener(EventName::tick, [this](rt::Event&) { ++ticks; });
    }
};

struct ScreenPattern : ScreenManager {
    // Made with the fixture, before the app has booted, so the constructor must not need anything
    // from Main; build, which uses the ticker, runs later.
    std::shared_ptr<PatternScreen> screen = std::make_shared<PatternScreen>();
    // Bypasses switchTo, which knows screens only by key. It boots just once, so a test can show
    // several screens in one app, and it empties the layer first because that holds one screen at
    // a time.
    void show() {
        if (!ms) bootWithoutSplash();
        ms->screenLayer()->removeChildren();
        ms->screenLayer()->addChild(screen);
    }
};

TEST_F(ScreenPattern, GroupsSlideInFromOutsideTheCanvas) {
    show();
    EXPECT_EQ(title(), "Pattern");
    EXPECT_EQ(screen->top->y(), -50);
    EXPECT_EQ(screen->bottom->y(), 850);
    EXPECT_EQ(screen->left->x(), -480);
    EXPECT_EQ(screen->right->x(), 480);
    app.time.advance(500);
    EXPECT_EQ(screen->top->y(), 50);
    EXPECT_EQ(screen->bottom->y(), 680);
    EXPECT_EQ(screen->bottom->x(), 160);
    EXPECT_EQ(screen->left->x(), 0);
    EXPECT_EQ(screen->right->x(), 20);
}

TEST_F(ScreenPattern, SwitchesInItsOwnOrderAfterTheLastMovementHasArrived) {
    show();
    app.time.advance(500);
    const std::size_t before = views().size();

    ASSERT_TRUE(support::click(app.time.stage, *screen->top));
    app.time.advance(200);
    EXPECT_GT(screen->top->y(), -50);
    EXPECT_LT(screen->top->y(), 50);
    // The controls stay live during the slide-out: one more flag.
    ASSERT_TRUE(support::click(app.time.stage, *screen->bottom));
    // Counted from the first click this is 200 + 290 = 490 ms. The second click has set its flag
    // without moving the end, so the last 10 ms complete the slide.
    app.time.advance(290);
    EXPECT_EQ(ms->currentScreen(), screen);
    EXPECT_EQ(views().size(), before);

    app.time.advance(10);
    EXPECT_EQ(screen->right->x(), -480);
    EXPECT_EQ(screen->left->x(), -480);
    EXPECT_EQ(screen->top->y(), -50);
    // Both targets in the screen's order; the last one stays.
    EXPECT_EQ(std::vector<std::string>(views().begin() + static_cast<long>(before), views().end()),
              (std::vector<std::string>{view(PatternScreen::kFirst), view(kTaxi)}));
    EXPECT_EQ(ms->currentScreen(), ms->taximeter_Screen);
    EXPECT_FALSE(screen->parent());
}

// The switch follows the slide's own time: a tween that takes over a group's movement
// (the speed sign's toggle does this) must not keep the screen from leaving, nor must
// the screen's removal in the meantime.
TEST_F(ScreenPattern, SwitchesWhenTheSlideIsOverWhateverHappensToItsGroups) {
    struct Case {
        const char* name;
        bool retween;  // a new tween on the last group's x during the slide-out
        bool removed;  // the screen is removed before the slide has ended
    };
    const Case cases[] = {{"last group re-tweened", true, false}, {"screen removed", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round needs a new screen, as the previous one has already left; the booted app
        // carries on.
        screen = std::make_shared<PatternScreen>();
        show();
        app.time.advance(500);
        ASSERT_TRUE(support::click(app.time.stage, *screen->top));
        app.time.advance(100);
        // Runs from 100 to 400 ms and pulls the group back into view, so its arrival outside
        // cannot serve as the signal to switch.
        if (c.retween) appTweens().to(screen->right, 0.3, {.x = 0});
        if (c.removed) ms->screenLayer()->removeChildren();
        // 100 + 390 = 490 ms, just before the end of the slide; the next 20 ms pass it.
        app.time.advance(390);
        EXPECT_NE(ms->currentScreen(), ms->taximeter_Screen);
        app.time.advance(20);
        EXPECT_EQ(ms->currentScreen(), ms->taximeter_Screen);
        EXPECT_FALSE(screen->parent());
    }
}

TEST_F(ScreenPattern, ADiscardedScreenHearsNoMoreTicks) {
    show();
    app.time.advance(100);
    EXPECT_GT(screen->ticks, 0);
    ms->switchTo(kTaxi);
    // Read after the switch, so earlier ticks do not count. The fixture still holds the screen, so
    // the silence must come from the ended subscription and not from its destruction.
    const int ticks = screen->ticks;
    app.time.advance(500);
    EXPECT_EQ(screen->ticks, ticks);
}

}  // namespace
