#pragma once
// The application's root object: platform options, the start order of the services, the
// state and the screen manager, the first-start privacy answer, the back key.
#include <memory>
#include <string>

#include "runtime/DisplayObject.hpp"

class MainScreen_handler;
class Ticker;

class Main : public rt::Container {
public:
    // The one screen manager, created when the class is initialised.
    static std::shared_ptr<MainScreen_handler> ms;
    // The tick singleton, taken when the class is initialised.
    static Ticker* ticker;

    // Initialises the class once (screen manager, ticker), then constructs the root.
    static std::shared_ptr<Main> create();

    // Construction: waits for the attachment, sets no auto-exit and keep-awake, hooks
    // the back key and activation, decides the run mode. Use create().
    Main();
    ~Main() override;

    std::string mode = "web";  // mirrored into AppVars::mode

    // When attached: version, analytics, push, settings (from then on an end the system
    // asks for runs the exit sequence), language, screens; after the first frame onListen().
    void onAdd();
    // The stored lists are taken in; a trip the last run left is recorded, then the
    // privacy dialog or the start continuation.
    void onListen();
    // The start continuation: ticks begin, the start is counted, the state saved.
    void onAddweiter();
    // Answers of the first-start privacy dialog.
    void onPolicy_OK();
    void on_Policy_moreInfo();

    // Puts a dialog on top of everything shown: on the screen manager, or on the root
    // while the root holds something above the manager (the first start's privacy
    // dialog), so that it can be reached.
    static void showOnTop(std::shared_ptr<rt::DisplayObject> dialog);

    // The partner privacy page for the current language.
    static std::string privacyPageUrl();

    // Drops the screen manager and the ticker so that a test can start anew.
    static void resetForTest();

    const char* kind() const override { return "Main"; }

private:
    static void initClass();
    void onNativeKeydown(rt::Event& e);
    static void on_native_Activate();
    static void on_native_Deactivate();
    void initAppxml();
    void initAnalystics();
    void initPush();
    static void createScreenManager();
    void showScreenManager();
    void showPolicyDialog();
    void reportRecoveredTrip();

    static bool classInitialised;
    rt::Connection added_;
    rt::Subscriptions subs_;
};
