#pragma once
// The application object: system name, version, languages, keep-awake, exit,
// render quality and activation.
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

#include "platform/qt/desktop/EndSignals.hpp"
#include "platform/qt/desktop/ScreenSaverInhibitor.hpp"
#include "runtime/Services.hpp"

class QtDeviceInfo : public QObject, public rt::DeviceInfo {
    Q_OBJECT
public:
    explicit QtDeviceInfo(QObject* parent = nullptr);

    std::string osName() const override;
    std::string versionNumber() const override;
    std::vector<std::string> preferredLanguages() const override;
    int firstDayOfWeek() const override;
    void setKeepAwake(bool on) override { inhibitor_.setInhibited(on); }
    void setAutoExit(bool on) override;
    void setRenderQuality(rt::RenderQuality q) override;
    void exit() override;
    void onActivation(std::function<void(bool active)> fn) override;
    // Listens to the end signals from the first call on.
    void onEndRequest(std::function<void()> fn) override;
    // Runs `fn` after firstFrameShown(), or after kFirstFrameWaitMs without it (a window
    // that is not shown, or shows nothing, holds back nothing).
    void afterFirstFrame(std::function<void()> fn) override;
    static constexpr int kFirstFrameWaitMs = 2000;
    // The window has painted its first frame: what waits for it runs next.
    void firstFrameShown();

    bool keepAwake() const { return inhibitor_.inhibited(); }
    // Delivers an activation change (the application state follows the window).
    void setActive(bool active);

signals:
    void renderQualityChanged(rt::RenderQuality q);
    void autoExitChanged(bool on);

private:
    ScreenSaverInhibitor inhibitor_;
    std::vector<std::function<void(bool)>> listeners_;
    std::function<void()> endListener_;
    std::unique_ptr<EndSignals> endSignals_;
    bool active_ = false;
    bool frameShown_ = false;
    std::vector<std::function<void()>> afterFrame_;
    void runAfterFrame();
};
