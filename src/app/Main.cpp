#include "Main.hpp"

#include "Items/Alerts/Alert_OK.hpp"
#include "Items/Alerts/Alert_Policy.hpp"
#include "VO/RouteVO.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/FleetSender.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "eigeneKlasse/Messages.hpp"
#include "eigeneKlasse/MyPush.hpp"
#include "eigeneKlasse/PictureLoader.hpp"
#include "eigeneKlasse/Settings.hpp"
#include "eigeneKlasse/Sharing.hpp"
#include "eigeneKlasse/Ticker.hpp"
#include "eigeneKlasse/ReceiptNumbers.hpp"
#include "eigeneKlasse/TripRecorder.hpp"
#include "runtime/Services.hpp"
#include "runtime/Stage.hpp"

std::shared_ptr<MainScreen_handler> Main::ms;
Ticker* Main::ticker = nullptr;
bool Main::classInitialised = false;

// ---- The steps of the start that other classes carry out ----

void Main::createScreenManager() { ms = std::make_shared<MainScreen_handler>(); }

// Background, status bar, footer, the first screen "Taximeter_Screen", the splash.
void Main::showScreenManager() {
    addChild(ms);
    ms->activate();
}

// The start waits for the answer (no ticks, nothing counted); either answer goes on.
void Main::showPolicyDialog() {
    auto dialog = std::make_shared<Alert_Policy>();
    dialog->message = Lang::policy;
    subs_ += dialog->addEventListener(EventName::OK_Click, [this](rt::Event&) { onPolicy_OK(); });
    subs_ += dialog->addEventListener(EventName::More_Info_Click, [this](rt::Event&) { on_Policy_moreInfo(); });
    addChild(dialog);
}

// Analytics runs only with a complete account; a failure never stops the start.
void Main::initAnalystics() {
    rt::AnalyticsClient* analytics = rt::platform().analytics;
    rt::AnalyticsAccount account{AppVars::GOOGLE_ANALYTICS_TRACKING_ID, Settings::googleAnalyticsApiSecret(),
                                 Settings::analyticsBase()};
    if (!analytics || account.trackingId.empty() || account.apiSecret.empty()) return;
    try {
        if (!analytics->supported()) return;
        analytics->createTracker(account);
    } catch (...) {
        return;
    }
    try {
        analytics->enableAdvertisingIdCollection();
    } catch (...) {}
}

void Main::initPush() { MyPush::init(); }

// ---- class initialisation and construction ----

void Main::initClass() {
    AppVars::init();
    createScreenManager();
    ticker = &Ticker::getInstance();
    classInitialised = true;
}

std::shared_ptr<Main> Main::create() {
    if (!classInitialised) initClass();
    return std::make_shared<Main>();
}

Main::Main() {
    added_ = addEventListener(rt::ev::AddedToStage, [this](rt::Event& e) {
        if (e.target != this) return;
        added_.disconnect();
        onAdd();
    });
    rt::Platform& p = rt::platform();
    if (p.device) {
        // The meter ends only through the exit sequence, and the screen stays on.
        p.device->setAutoExit(false);
        p.device->setKeepAwake(true);
    }
    if (p.stage) subs_ += p.stage->addEventListener(rt::ev::KeyDown, [this](rt::Event& e) { onNativeKeydown(e); });
    if (p.device) p.device->onActivation([](bool active) { active ? on_native_Activate() : on_native_Deactivate(); });
    const std::string os = p.device ? p.device->osName() : std::string();
    mode = os == "Windows 10" ? "web" : "mobile";
    AppVars::mode = mode;
}

Main::~Main() {
    added_.disconnect();
    // An app that ends before its first frame (a screenshot run) still reads the lists:
    // that ends before anything it uses does.
    AppVars::listenAbwarten();
}

void Main::onNativeKeydown(rt::Event& e) {
    if (e.keyCode != rt::kBackKey) return;
    // The platform would leave the application on its own.
    e.preventDefault();
    e.stopImmediatePropagation();
    Messages::exit_Screen();
}

void Main::on_native_Activate() {
    if (auto* device = rt::platform().device) device->setRenderQuality(rt::RenderQuality::Best);
}

void Main::on_native_Deactivate() {
    if (auto* device = rt::platform().device) device->setRenderQuality(rt::RenderQuality::Low);
}

// ---- start ----

void Main::initAppxml() {
    if (auto* device = rt::platform().device) AppVars::versionnummer = device->versionNumber();
}

void Main::onAdd() {
    initAppxml();
    initAnalystics();
    initPush();
    AppVars::start();
    // Only now: a save before the load would write the defaults over the stored routes.
    if (auto* device = rt::platform().device) device->onEndRequest([] { Messages::on_exit_yes(); });
    AppVars::set_languages();
    showScreenManager();
    // The first frame needs the settings alone: the stored lists come in after it, and
    // with them what acts on them.
    auto* device = rt::platform().device;
    if (!device) return onListen();
    device->afterFirstFrame([weak = weak_from_this()] {
        if (auto me = weak.lock()) static_cast<Main*>(me.get())->onListen();
    });
}

void Main::onListen() {
    AppVars::listenAbwarten();
    // Before the recovery's save, which it would wait for: the left checkpoint keeps its trace.
    TripRecorder::get().removeUnrecordedTraces();
    reportRecoveredTrip();
    if (AppVars::startcounter == 0) {
        showPolicyDialog();
        return;
    }
    onAddweiter();
}

// A trip the last run did not live to record is recorded now, and the driver told once.
void Main::reportRecoveredTrip() {
    auto route = TripRecorder::get().recoverCheckpoint();
    if (!route) return;
    auto dialog = std::make_shared<Alert_OK>();
    dialog->message = Lang::trip_recovered + "\n" +
                      Formats::money(route->gesamtbetrag(), route->currency().value_or("")) + "\n" +
                      Formats::distance(route->gefahreneStrecke(), route->unit().value_or(""));
    ms->addChild(dialog);
}

void Main::onAddweiter() {
    ticker->start();
    AppVars::startcounter += 1;
    AppVars::speicherSO();
}

void Main::onPolicy_OK() { onAddweiter(); }

std::string Main::privacyPageUrl() {
    return Settings::privacyPageBase() + "/intl/" + AppVars::current_Language.value_or("en") +
           "/policies/privacy/partners/";
}

void Main::on_Policy_moreInfo() {
    Sharing::open(privacyPageUrl());
    onAddweiter();
}

void Main::showOnTop(std::shared_ptr<rt::DisplayObject> dialog) {
    rt::Container* root = ms->parent();
    const bool coveredOnRoot = root && root->indexOf(ms.get()) + 1 < static_cast<int>(root->numChildren());
    if (coveredOnRoot)
        root->addChild(std::move(dialog));
    else
        ms->addChild(std::move(dialog));
}

void Main::resetForTest() {
    ms.reset();
    TripRecorder::resetForTest();
    FleetSender::resetForTest();
    ReceiptNumbers::resetForTest();
    PictureLoader::resetForTest();
    MyPush::resetForTest();
    ticker = nullptr;
    Ticker::resetForTest();
    classInitialised = false;
}
