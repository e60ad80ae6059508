/*
 * Builds every part of the Qt backend, wires the parts together and hands them to the runtime as
 * raw pointers. The members are built in the order of the header, and later ones take what they
 * need from earlier ones: the view needs the stage and the text engine, and the data paths come
 * from the storage. services() collects the pointers, install() makes them global, and the
 * destructor takes them back before the objects go. The caller of services() owns nothing and must
 * not use the pointers after this object is gone.
 */
#include "platform/qt/QtPlatform.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QProcessEnvironment>

#include <cstdio>

#include "platform/qt/fleet/QtFleetDatabase.hpp"
#include "platform/qt/net/QtAnalytics.hpp"
#include "platform/qt/desktop/QtAppStorage.hpp"
#include "platform/qt/desktop/QtFileExport.hpp"
#include "platform/qt/desktop/QtDeviceInfo.hpp"
#include "store/FileStore.hpp"
#include "store/FileTraceStore.hpp"
#include "platform/qt/window/QtImageLoader.hpp"
#include "platform/qt/window/QtInputMethod.hpp"
#include "platform/qt/desktop/QtMediaPicker.hpp"
#include "platform/qt/desktop/QtNotifications.hpp"
#include "platform/qt/desktop/QtShareSheet.hpp"
#include "platform/qt/print/QtPdfPrinter.hpp"
#include "platform/qt/window/QtTextEngine.hpp"
#include "platform/qt/net/QtUnifiedPush.hpp"
#include "platform/qt/desktop/QtUrlOpener.hpp"
#include "platform/qt/net/QtWebClient.hpp"
#include "platform/qt/window/StageView.hpp"
#include "runtime/Text.hpp"

namespace {
// The configured value wins, then the environment, then the built-in one. A variable that is set
// but empty counts as unset, so it cannot blank out a built-in path.
QString pick(const QString& given, const char* envName, const QString& builtIn) {
    if (!given.isEmpty()) return given;
    const QString env = QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(envName));
    return env.isEmpty() ? builtIn : env;
}

// The installed assets lie at the same place relative to the executable wherever the
// prefix is (bin/../share/quentaro/assets).
QString builtInAssetDir() {
    // cleanPath folds the "..", so /usr/bin gives /usr/share/quentaro/assets. applicationDirPath()
    // needs the application object, so that must exist before a QtPlatform is built.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/" QUENTARO_ASSET_DIR));
}
}  // namespace

// Several initializers call dataDir(), which reads storage_; moving storage_ below fileExport_,
// push_ or analytics_ in the header would make them use a null pointer. In the same way text_ must
// come before view_ and printer_.
QtPlatform::QtPlatform(const PlatformConfig& config)
    : assetDir_(pick(config.assetDir, "QUENTARO_ASSET_DIR", builtInAssetDir())),
      stage_(std::make_shared<rt::Stage>(clock_)),
      text_(
          std::make_unique<QtTextEngine>(pick(config.fontDir, "QUENTARO_FONT_DIR", QStringLiteral(QUENTARO_FONT_DIR)))),
      view_(std::make_unique<StageView>(*stage_, text_.get())),
      inputMethod_(std::make_unique<QtInputMethod>(*view_)),
      device_(std::make_unique<QtDeviceInfo>()),
      images_(std::make_unique<QtImageLoader>(assetDir_)),
      web_(std::make_unique<QtWebClient>()),
      urls_(std::make_unique<QtUrlOpener>()),
      share_(std::make_unique<QtShareSheet>()),
      media_(std::make_unique<QtMediaPicker>(view_.get())),
      storage_(std::make_unique<QtAppStorage>(config.dataDir)),
      fileExport_(std::make_unique<QtFileExport>(dataDir(), view_.get())),
      stores_(std::make_unique<store::FileStoreProvider>(storage_->directory())),
      traces_(std::make_unique<store::FileTraceStore>(storage_->directory())),
      notifications_(std::make_unique<QtNotifications>(config.reminderProgram.isEmpty()
                                                           ? QCoreApplication::applicationDirPath() +
                                                                 QStringLiteral("/quentaro-reminder")
                                                           : config.reminderProgram)),
      push_(std::make_unique<QtUnifiedPush>(dataDir() + QStringLiteral("/push-token"), QDBusConnection::sessionBus(),
                                            config.pushRegisterBase, dataDir() + QStringLiteral("/push-registered"))),
      analytics_(std::make_unique<QtAnalytics>(dataDir() + QStringLiteral("/analytics-client-id"))),
      printer_(std::make_unique<QtPdfPrinter>(text_->family())) {
    // Read before the variable is removed below. A second QtPlatform in the same process no longer
    // finds it and needs config.fleetDatabase.
    const QString fleet = pick(config.fleetDatabase, "QUENTARO_FLEET_DB", QString());
    // The string may hold the password: programs the app starts (the reminder, a browser)
    // do not inherit it.
    qunsetenv("QUENTARO_FLEET_DB");
    if (!fleet.isEmpty()) fleet_ = std::make_unique<QtFleetDatabase>(fleet.toStdString());
    if (!text_->ok()) std::fprintf(stderr, "quentaro: the interface font was not found; texts use a stand-in\n");
    QObject::connect(device_.get(), &QtDeviceInfo::renderQualityChanged, view_.get(), &StageView::setRenderQuality);
    QObject::connect(view_.get(), &StageView::firstPainted, device_.get(), &QtDeviceInfo::firstFrameShown);
    stage_->setInputMethod(inputMethod_.get());
    // Without automatic exit the app ends itself: closing the window asks it first.
    QObject::connect(device_.get(), &QtDeviceInfo::autoExitChanged, view_.get(),
                     [v = view_.get()](bool on) { v->setCloseAsBackKey(!on); });
}

// The globals are cleared only if install() set them; a platform that was merely built leaves them
// alone.
QtPlatform::~QtPlatform() {
    if (installed_) {
        rt::setPlatform({});
        rt::setTextEngine(nullptr);
    }
    // The stage is shared through stagePtr() and may live longer than this object, so it must not
    // keep a pointer to the input method.
    stage_->setInputMethod(nullptr);
    view_.reset();
}

QString QtPlatform::dataDir() const { return QString::fromStdString(storage_->directory()); }

// fleet is null when no database is set; position and sound are not filled in here, as this class
// has none.
rt::Platform QtPlatform::services() const {
    rt::Platform p;
    p.stage = stage_.get();
    p.web = web_.get();
    p.urls = urls_.get();
    p.share = share_.get();
    p.media = media_.get();
    p.storage = storage_.get();
    p.fileExport = fileExport_.get();
    p.stores = stores_.get();
    p.traces = traces_.get();
    p.images = images_.get();
    p.notifications = notifications_.get();
    p.push = push_.get();
    p.analytics = analytics_.get();
    p.device = device_.get();
    p.printer = printer_.get();
    p.fleet = fleet_.get();
    return p;
}

// Only position, sound and stores are taken from `extra`. The first two are copied even when null,
// while a null stores keeps the file stores from services().
void QtPlatform::install(rt::Platform extra) {
    rt::Platform p = services();
    p.position = extra.position;
    p.sound = extra.sound;
    if (extra.stores) p.stores = extra.stores;
    rt::setPlatform(p);
    rt::setTextEngine(text_.get());
    installed_ = true;
}
