/*
 * Keeps the wish (wanted_) apart from what the service has granted (cookie_), because Inhibit is
 * asynchronous and its answer may come after the wish has changed. setInhibited sends at most one
 * Inhibit at a time, the answer's handler stores the cookie, and release gives it back with
 * UnInhibit.
 */
#include "platform/qt/desktop/ScreenSaverInhibitor.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");

bool serviceRegistered() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) return false;
    return bus.interface()->isServiceRegistered(kService).value();
}
}  // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(QObject* parent) : QObject(parent) {}

ScreenSaverInhibitor::~ScreenSaverInhibitor() {
    wanted_ = false;
    release();
}

void ScreenSaverInhibitor::setInhibited(bool on) {
    if (on == wanted_) return;
    wanted_ = on;
    if (!on) {
        release();
        return;
    }
    // Switched off and on again while a call is under way, pending_ is still true: no second
    // Inhibit goes out, and the first one's cookie serves the new wish.
    if (pending_ || cookie_ != 0 || !serviceRegistered()) return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Inhibit"));
    call << QCoreApplication::applicationName() << QStringLiteral("A trip is being metered");
    pending_ = true;
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        pending_ = false;
        QDBusPendingReply<std::uint32_t> reply = *w;
        // cookie_ stays 0 and wanted_ stays set; another try needs a switch off and on.
        if (reply.isError()) return;
        cookie_ = reply.value();
        if (!wanted_) release();  // switched off while the call was under way
    });
}

void ScreenSaverInhibitor::release() {
    if (cookie_ == 0) return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("UnInhibit"));
    call << cookie_;
    QDBusConnection::sessionBus().send(call);
    cookie_ = 0;
}
