/*
 * Stacks the layers of the display and exchanges the one screen among them. activate() sets up the
 * layers, starts the picture load and puts the first taximeter screen under the splash, which
 * splashCheck() takes away on a later tick. From then on switchTo() notes the wanted key and
 * replaceScreen(), at once or behind a cover, drops the old screen and attaches one fresh from
 * buildScreen(). Trip and fleet events are received here, because these subscriptions belong to
 * the handler and so outlast a single screen.
 */
#include "Screens/MainScreen_handler.hpp"

#include <functional>
#include <map>
#include <utility>

#include "Main.hpp"
#include "MyGraphics/MyBG.hpp"
#include "MyGraphics/Tweening.hpp"
#include "Screens/Overlays/Status_Screen.hpp"
#include "eigeneKlasse/FleetSender.hpp"
#include "eigeneKlasse/GpsWatch.hpp"
#include "Screens/Overlays/Werbung_O_Screen.hpp"
#include "Screens/Business_Screen.hpp"
#include "Screens/Driver_Screen.hpp"
#include "Screens/Language_Screen.hpp"
#include "Screens/Limit_Screen.hpp"
#include "Screens/Position_Screen.hpp"
#include "Screens/SavedPositions_Screen.hpp"
#include "Screens/SavedRoutes_Screen.hpp"
#include "Screens/Prices/BasePrice_Screen.hpp"
#include "Screens/Prices/Cost_Screen.hpp"
#include "Screens/Prices/Currency_Screen.hpp"
#include "Screens/Prices/Unit_Screen.hpp"
#include "Screens/Prices/TariffPlan_Screen.hpp"
#include "Screens/Prices/Tariffs_Screen.hpp"
#include "Screens/Prices/Units_Screen.hpp"
#include "Screens/Prices/Waitingprice_Screen.hpp"
#include "Screens/RouteDetails_Screen.hpp"
#include "Screens/Route_Screen.hpp"
#include "Screens/Setting_Screen.hpp"
#include "Screens/Splash_Screen.hpp"
#include "Screens/Statistics_Screen.hpp"
#include "Screens/Taximeter_Screen.hpp"
#include "eigeneKlasse/TripRecorder.hpp"
#include "Screens/TransTweenScreen.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/PictureLoader.hpp"
#include "eigeneKlasse/Ticker.hpp"

namespace {
using Factory = std::function<std::shared_ptr<rt::DisplayObject>()>;

template <class S>
Factory make() {
    // The table holds makers, not screens, so each switch to a key starts with a newly built
    // screen.
    return [] { return std::make_shared<S>(); };
}

// Screen keys and the screens they build.
const std::map<ScreenKey, Factory>& screenTable() {
    static const std::map<ScreenKey, Factory> table = {
        {ScreenKey::Taximeter_Screen, make<Taximeter_Screen>()},
        {ScreenKey::Position_Screen, make<Position_Screen>()},
        {ScreenKey::SavedRoutes_Screen, make<SavedRoutes_Screen>()},
        {ScreenKey::SavedPositions_Screen, make<SavedPositions_Screen>()},
        {ScreenKey::Route_Screen, make<Route_Screen>()},
        {ScreenKey::RouteDetails_Screen, make<RouteDetails_Screen>()},
        {ScreenKey::Units_Screen, make<Units_Screen>()},
        {ScreenKey::Tariffs_Screen, make<Tariffs_Screen>()},
        {ScreenKey::TariffPlan_Screen, make<TariffPlan_Screen>()},
        {ScreenKey::Unit_Screen, make<Unit_Screen>()},
        {ScreenKey::Currency_Screen, make<Currency_Screen>()},
        {ScreenKey::BasePrice_Screen, make<BasePrice_Screen>()},
        {ScreenKey::Cost_Screen, make<Cost_Screen>()},
        {ScreenKey::Waitingprice_Screen, make<Waitingprice_Screen>()},
        {ScreenKey::Setting_Screen, make<Setting_Screen>()},
        {ScreenKey::Language_Screen, make<Language_Screen>()},
        {ScreenKey::Limit_Screen, make<Limit_Screen>()},
        {ScreenKey::Driver_Screen, make<Driver_Screen>()},
        {ScreenKey::Statistics_Screen, make<Statistics_Screen>()},
        {ScreenKey::Business_Screen, make<Business_Screen>()},
    };
    return table;
}
}  // namespace

MainScreen_handler::MainScreen_handler()
    : status_Screen(std::make_shared<Status_Screen>()),
      werbung_O_Screen(std::make_shared<Werbung_O_Screen>()),
      background_holder(std::make_shared<rt::Container>()),
      screenLayer_(std::make_shared<rt::Container>()),
      transitionLayer_(std::make_shared<rt::Container>()) {
    // A change of language shows the new application name in the footer.
    Lang::showAppNameInFooter = [footer = std::weak_ptr<Werbung_O_Screen>(werbung_O_Screen)] {
        // The callback sits in Lang and can outlive this handler; holding the footer weakly keeps
        // it from prolonging the footer's life.
        if (auto f = footer.lock()) f->setnewAppName();
    };
}

MainScreen_handler::~MainScreen_handler() = default;

void MainScreen_handler::activate() {
    rt::Clock& clock = rt::platform().stage->clock();
    // Taken before the load is started, so that the bounded wait in splashCheck() covers the whole
    // load.
    loadStartedAt_ = clock.now();
    // Frames run when something is due: the end of the wait is, so that a tick sees it
    // even when the picture load never answers.
    splashDeadline_ = rt::OneShot(clock, kSplashMaxWaitMs, [] {});
    PictureLoader::loadIMG();

    // The order of the children is the stacking order: a transition covers the screen but not the
    // footer and the status bar, and the splash, added last, covers them all.
    addChild(std::make_shared<MyBG>());
    addChild(screenLayer_);
    addChild(transitionLayer_);
    addChild(werbung_O_Screen);
    addChild(status_Screen);

    // From the first taximeter screen on, and before any screen's own tick refresh.
    overLimit_ +=
        Main::ticker->addEventListener(EventName::tick, [](rt::Event&) { Taximeter_Screen::overLimitSwitch(); });
    followTrip();
    // The first screen is attached directly, without replaceScreen(), so previous_ and shown_ keep
    // their initial values here.
    taximeter_Screen = std::make_shared<Taximeter_Screen>();
    neuerScreenName = ScreenKey::Taximeter_Screen.str();
    reportView(neuerScreenName);
    screenLayer_->addChild(taximeter_Screen);
    neuerScreenName = "";

    splash_ = std::make_shared<Splash_Screen>();
    addChild(splash_);

    tick_ += Main::ticker->addEventListener(EventName::tick, [this](rt::Event&) { splashCheck(); });
    gpsWatch_ = std::make_unique<GpsWatch>(status_Screen, clock);
}

// The trip is shown on the most recently built taximeter screen, whichever screen is
// shown: its summary comes also when the driver has gone to another screen meanwhile.
void MainScreen_handler::followTrip() {
    TripRecorder& trip = TripRecorder::get();
    // Gives null while there is no taximeter screen or its lower button bar does not exist yet;
    // the listeners below then drop the event. The screen is looked up at each event, so a newer
    // one is found without subscribing again.
    auto meter = [this]() -> Taximeter_Screen* {
        return taximeter_Screen && taximeter_Screen->buttonbar_unten ? taximeter_Screen.get() : nullptr;
    };
    trip_ += trip.addEventListener(EventName::trip_changed, [meter](rt::Event&) {
        if (auto* m = meter()) m->check_recording();
    });
    trip_ += trip.addEventListener(EventName::trip_address, [meter](rt::Event& e) {
        if (auto* m = meter()) m->showAddress(e.data);
    });
    trip_ += trip.addEventListener(EventName::trip_recorded, [meter](rt::Event& e) {
        auto* m = meter();
        if (m && e.data == "summary") m->showSummary();
    });
    trip_ +=
        trip.addEventListener(EventName::lookup_status, [this](rt::Event& e) { status_Screen->set_Status(e.data); });
    trip_ += FleetSender::get().addEventListener(EventName::fleet_status,
                                                 [this](rt::Event& e) { status_Screen->set_Status(e.data); });
}

// The splash goes once the driver picture is there. If no picture can be loaded at
// all, or the load has given no answer within a bounded wait, it goes anyway so that
// the meter can be used.
void MainScreen_handler::splashCheck() {
    // At exactly kSplashMaxWaitMs the wait counts as over, so a tick at the very moment of the
    // deadline is enough.
    const bool waitedEnough = rt::platform().stage->clock().now() - loadStartedAt_ >= kSplashMaxWaitMs;
    if (!PictureLoader::geladen && !PictureLoader::failed && !waitedEnough) return;
    // Ends the subscription that calls this method, so the fade is started only once.
    tick_.clear();
    splashDeadline_.cancel();
    splash_->fadeOut();
}

std::shared_ptr<rt::DisplayObject> MainScreen_handler::buildScreen(ScreenKey key) {
    AppVars::listenAbwarten();  // screens build from the stored lists
    const auto& table = screenTable();
    auto it = table.find(key);
    // A key that is not in the table gives null, and replaceScreen() then leaves the screen layer
    // empty.
    return it == table.end() ? nullptr : it->second();
}

// Without trans the new screen is in place when this returns. With it, the old screen stays until
// the cover has become opaque after transsec; the cover then takes as long again to fade out.
void MainScreen_handler::switchTo(ScreenKey screenName, bool trans) {
    pendingKey_ = screenName;
    neuerScreenName = screenName.str();
    makeTransition = trans;
    if (!trans) {
        replaceScreen();
        return;
    }
    auto cover = std::make_shared<TransTweenScreen>();
    cover->setAlpha(0);
    transitionLayer_->addChild(cover);
    rt::TweenVars in;
    in.alpha = 1;
    // The handler is held weakly, so a fade that ends after it is gone does nothing. The key
    // travels with the tween because another switch during the fade may have changed pendingKey_
    // and cleared neuerScreenName; both are set again before replacing.
    in.onComplete = [weak = rt::weakOf(this), cover, key = screenName] {
        auto me = weak.lock();
        if (!me) return;
        me->pendingKey_ = key;
        me->neuerScreenName = key.str();
        me->replaceScreen();
        rt::TweenVars out;
        out.alpha = 0;
        out.onComplete = [cover] { cover->removeFromParent(); };
        appTweens().to(cover, me->transsec, out);
    };
    appTweens().to(cover, transsec, in);
}

void MainScreen_handler::replaceScreen() {
    // The old screen goes before the new one comes, so the layer holds one screen at most, as
    // currentScreen() relies on. The layer may already be empty after an unknown key.
    if (screenLayer_->numChildren() > 0) screenLayer_->removeChildAt(0);
    reportView(neuerScreenName);
    // Moves both on by one: going from the settings to the driver screen leaves the settings key
    // in previous_ and the driver key in shown_. This happens before the new screen is built, so
    // its own code already finds the new pair.
    previous_ = std::exchange(shown_, pendingKey_);
    if (auto screen = buildScreen(pendingKey_)) {
        // The cast holds because the table builds a Taximeter_Screen for this key. The pointer is
        // kept after the screen is replaced, so that trip events still have a meter to go to.
        if (pendingKey_ == ScreenKey::Taximeter_Screen)
            taximeter_Screen = std::static_pointer_cast<Taximeter_Screen>(screen);
        screenLayer_->addChild(screen);
    }
    // The name is filled only while a switch is pending; empty means that it has been carried out.
    neuerScreenName = "";
}

std::shared_ptr<rt::DisplayObject> MainScreen_handler::currentScreen() const {
    return screenLayer_->numChildren() > 0 ? screenLayer_->childAt(0) : nullptr;
}

void MainScreen_handler::reportView(const std::string& key) const {
    rt::AnalyticsClient* analytics = rt::platform().analytics;
    try {
        // The application name comes before the key, separated by a space. Without a client, or
        // where it is not supported, nothing is reported.
        if (analytics && analytics->supported()) analytics->screenView(AppVars::Application_name + " " + key);
    } catch (...) {
        // a failed report never stops a switch
    }
}
