#pragma once
// Owns the clock, the stage, the window and every device service of the Qt backend, and
// makes them the runtime's platform.
#include <QString>

#include <memory>

#include "runtime/Clock.hpp"
#include "runtime/Services.hpp"
#include "runtime/Stage.hpp"

class QtTextEngine;
class StageView;
class QtDeviceInfo;
class QtImageLoader;
class QtInputMethod;
class QtWebClient;
class QtUrlOpener;
class QtShareSheet;
class QtMediaPicker;
class QtAppStorage;
class QtFileExport;
namespace store {
class FileStoreProvider;
class FileTraceStore;
}  // namespace store
class QtNotifications;
class QtUnifiedPush;
class QtAnalytics;
class QtPdfPrinter;
class QtFleetDatabase;

struct PlatformConfig {
    QString assetDir;          // empty: QUENTARO_ASSET_DIR from the environment, else ../share/quentaro/assets
                               // beside the executable
    QString fontDir;           // empty: QUENTARO_FONT_DIR from the environment, else the built-in one
    QString dataDir;           // empty: the platform's application data folder
    QString reminderProgram;   // empty: quentaro-reminder next to the executable
    QString pushRegisterBase;  // the app's push server; empty: none
    QString fleetDatabase;     // libpq connection string; empty: QUENTARO_FLEET_DB, else no fleet database
};

class QtPlatform {
public:
    explicit QtPlatform(const PlatformConfig& config = {});
    ~QtPlatform();
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    // Makes these services rt::platform() and the text engine rt::textEngine().
    // Services other parts add (store, position, sound) can be set in `extra` first.
    void install(rt::Platform extra = {});
    rt::Platform services() const;

    rt::Clock& clock() { return clock_; }
    rt::Stage& stage() { return *stage_; }
    const std::shared_ptr<rt::Stage>& stagePtr() { return stage_; }
    StageView& view() { return *view_; }
    QtTextEngine& text() { return *text_; }
    QtDeviceInfo& device() { return *device_; }
    QtImageLoader& images() { return *images_; }
    QString assetDir() const { return assetDir_; }
    QString dataDir() const;

private:
    QString assetDir_;
    rt::Clock clock_;
    std::shared_ptr<rt::Stage> stage_;
    std::unique_ptr<QtTextEngine> text_;
    std::unique_ptr<StageView> view_;
    std::unique_ptr<QtInputMethod> inputMethod_;  // the stage's, for the soft keyboard
    std::unique_ptr<QtDeviceInfo> device_;
    std::unique_ptr<QtImageLoader> images_;
    std::unique_ptr<QtWebClient> web_;
    std::unique_ptr<QtUrlOpener> urls_;
    std::unique_ptr<QtShareSheet> share_;
    std::unique_ptr<QtMediaPicker> media_;
    std::unique_ptr<QtAppStorage> storage_;
    std::unique_ptr<QtFileExport> fileExport_;
    std::unique_ptr<store::FileStoreProvider> stores_;  // the local store files, in dataDir()
    std::unique_ptr<store::FileTraceStore> traces_;     // the trips' traces, in dataDir()/traces
    std::unique_ptr<QtNotifications> notifications_;
    std::unique_ptr<QtUnifiedPush> push_;
    std::unique_ptr<QtAnalytics> analytics_;
    std::unique_ptr<QtPdfPrinter> printer_;
    std::unique_ptr<QtFleetDatabase> fleet_;  // only where a fleet database is set
    bool installed_ = false;
};
