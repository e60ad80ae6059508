#include "platform/qt/desktop/QtDeviceInfo.hpp"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QSysInfo>
#include <QTimer>

#include <utility>

QtDeviceInfo::QtDeviceInfo(QObject* parent) : QObject(parent), inhibitor_(this) {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        active_ = app->applicationState() == Qt::ApplicationActive;
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState s) { setActive(s == Qt::ApplicationActive); });
    }
}

std::string QtDeviceInfo::osName() const {
    // Windows reports its major version the way the app compares it ("Windows 10");
    // elsewhere the distribution's own name.
    if (QSysInfo::productType() == QLatin1String("windows"))
        return ("Windows " + QSysInfo::productVersion()).toStdString();
    return QSysInfo::prettyProductName().toStdString();
}

std::string QtDeviceInfo::versionNumber() const {
    const QString v = QCoreApplication::applicationVersion();
    return v.isEmpty() ? std::string(QUENTARO_VERSION) : v.toStdString();
}

std::vector<std::string> QtDeviceInfo::preferredLanguages() const {
    std::vector<std::string> out;
    for (const QString& l : QLocale::system().uiLanguages()) out.push_back(l.toStdString());
    return out;
}

int QtDeviceInfo::firstDayOfWeek() const {
    // Qt::DayOfWeek counts Monday = 1 to Sunday = 7, as the app does.
    return static_cast<int>(QLocale::system().firstDayOfWeek());
}

void QtDeviceInfo::setAutoExit(bool on) { emit autoExitChanged(on); }

void QtDeviceInfo::setRenderQuality(rt::RenderQuality q) { emit renderQualityChanged(q); }

void QtDeviceInfo::exit() {
    // After the caller's handler has returned, like any other end of the event loop.
    // exit(), not quit(): quit() first asks the windows to close, and the window turns a
    // close into the back key while the app has no automatic exit, so it would refuse.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
}

void QtDeviceInfo::onActivation(std::function<void(bool active)> fn) {
    if (fn) listeners_.push_back(std::move(fn));
}

void QtDeviceInfo::onEndRequest(std::function<void()> fn) {
    endListener_ = std::move(fn);
    if (!endSignals_)
        endSignals_ = std::make_unique<EndSignals>([this] {
            if (endListener_) endListener_();
        });
}

void QtDeviceInfo::afterFirstFrame(std::function<void()> fn) {
    if (frameShown_) return fn();
    if (afterFrame_.empty()) QTimer::singleShot(kFirstFrameWaitMs, this, [this] { firstFrameShown(); });
    afterFrame_.push_back(std::move(fn));
}

void QtDeviceInfo::firstFrameShown() {
    if (std::exchange(frameShown_, true)) return;
    // Not inside the paint: the frame reaches the screen before what waited for it runs.
    QTimer::singleShot(0, this, [this] { runAfterFrame(); });
}

void QtDeviceInfo::runAfterFrame() {
    for (auto& fn : std::exchange(afterFrame_, {})) fn();
}

void QtDeviceInfo::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    auto copy = listeners_;  // a listener may register another
    for (auto& fn : copy) fn(active);
}
