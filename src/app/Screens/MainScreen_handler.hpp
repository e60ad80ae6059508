#pragma once
// The one screen manager. Layers from bottom to top: background, the current screen,
// the cover of a faded switch, the app-name footer, the status bar, the splash; dialogs
// are put above it. It builds a fresh screen for every switch, by screen key, and
// reports each one it builds as a screen view.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Screens/ScreenKeys.hpp"
#include "runtime/Clock.hpp"
#include "runtime/DisplayObject.hpp"

class Status_Screen;
class Werbung_O_Screen;
class Taximeter_Screen;
class Splash_Screen;
class TransTweenScreen;
class GpsWatch;

class MainScreen_handler : public rt::Container {
public:
    // Longest wait of the splash for the driver picture, from the start of its load.
    static constexpr std::int64_t kSplashMaxWaitMs = 10000;

    MainScreen_handler();
    ~MainScreen_handler() override;

    void activate();
    void switchTo(ScreenKey screenName, bool trans = false);

    // A new screen for `key` from the table of screens; nullptr for a key whose screen
    // is not part of the app (a switch to it leaves the screen area empty).
    static std::shared_ptr<rt::DisplayObject> buildScreen(ScreenKey key);

    std::shared_ptr<Status_Screen> status_Screen;
    std::shared_ptr<Werbung_O_Screen> werbung_O_Screen;
    std::shared_ptr<Taximeter_Screen> taximeter_Screen;
    std::shared_ptr<rt::Container> background_holder;

    std::string neuerScreenName;  // text of the pending key
    bool makeTransition = false;
    double transsec = 0.5;

    std::shared_ptr<rt::Container> screenLayer() const { return screenLayer_; }
    std::shared_ptr<rt::Container> transitionLayer() const { return transitionLayer_; }
    std::shared_ptr<Splash_Screen> splash() const { return splash_; }
    // The screen shown now (nullptr after a switch to an unknown key).
    std::shared_ptr<rt::DisplayObject> currentScreen() const;
    // The key of the screen shown before the current one (none at the first).
    std::optional<ScreenKey> previousScreen() const { return previous_; }

private:
    std::unique_ptr<GpsWatch> gpsWatch_;
    void replaceScreen();  // remove the old screen, report the view, build the new one
    void reportView(const std::string& key) const;
    void splashCheck();
    void followTrip();

    std::shared_ptr<rt::Container> screenLayer_, transitionLayer_;
    std::shared_ptr<Splash_Screen> splash_;
    ScreenKey pendingKey_ = ScreenKey::Taximeter_Screen;
    std::optional<ScreenKey> shown_, previous_;
    rt::Subscriptions tick_;
    rt::Subscriptions overLimit_;
    rt::Subscriptions trip_;
    std::int64_t loadStartedAt_ = 0;
    rt::OneShot splashDeadline_;
};
