/*
 * Holds notifications by id until their time comes, then hands them to show_, which is either the
 * D-Bus notification service or a function given by the caller. The path runs from schedule()
 * through arm() and a single-shot timer to due() and fire(). On quitting, flush() shows those due
 * within a given span and drops the rest. Without a usable service show_ stays empty and
 * schedule() ignores its input.
 */
#include "QtNotifications.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

// The service's bus name is also its interface name, hence kService twice.
QDBusMessage call(const QString& method) { return QDBusMessage::createMethodCall(kService, kPath, kService, method); }

bool serviceAvailable(QDBusConnection& bus) {
    if (!bus.isConnected() || !bus.interface()) return false;
    if (bus.interface()->isServiceRegistered(kService).value()) return true;
    // A service the bus starts on first use is just as good.
    QDBusMessage list = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListActivatableNames"));
    // This call blocks, so its time is limited: no answer within a second counts as no service.
    QDBusReply<QStringList> names = bus.call(list, QDBus::Block, 1000);
    return names.isValid() && names.value().contains(kService);
}

std::int64_t nowMs() { return rt::dateSource().now().ms; }

}  // namespace

QtNotifications::QtNotifications(QObject* parent) : QObject(parent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (serviceAvailable(bus)) {
        QDBusReply<QStringList> caps = bus.call(call(QStringLiteral("GetCapabilities")), QDBus::Block, 2000);
        // show_ is set only after the service has really answered, not merely because its name is
        // known.
        if (caps.isValid()) {
            markup_ = caps.value().contains(QStringLiteral("body-markup"));
            show_ = [this](int id, const QString& t, const QString& b, bool atExit) { showOnBus(id, t, b, atExit); };
        }
    }
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { flush(); });
}

QtNotifications::QtNotifications(Show show, QObject* parent) : QObject(parent), show_(std::move(show)) {
    // Without an application there is no quit signal, and the flush() in the destructor has to do.
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { flush(); });
}

QtNotifications::~QtNotifications() { flush(); }

void QtNotifications::schedule(int id, rt::Date fireAt, const std::string& title, const std::string& body) {
    if (!show_) return;
    // Scheduling an id again overwrites its time and texts and restarts the same timer, so an id
    // has at most one notification waiting.
    Pending& p = pending_[id];
    p.at = fireAt.ms;
    p.title = QString::fromStdString(title);
    p.body = QString::fromStdString(body);
    if (!p.timer) {
        p.timer = std::make_unique<QTimer>();
        p.timer->setSingleShot(true);
        connect(p.timer.get(), &QTimer::timeout, this, [this, id] { due(id); });
    }
    arm(id);
}

void QtNotifications::arm(int id) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    // A long wait is covered in steps; a time already passed shows on the next turn of
    // the event loop, never inside schedule().
    const std::int64_t wait = it->second.at - nowMs();
    // QTimer takes an int, at most 2147483647 ms or about 24.8 days. A wait of 30 days is cut to
    // that, and due() then arms the remaining 5.1 days; a negative wait becomes 0.
    it->second.timer->start(int(std::clamp<std::int64_t>(wait, 0, std::numeric_limits<int>::max())));
}

void QtNotifications::due(int id) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    // Besides long waits, this catches a timer that fires a little early and a clock that was set
    // back.
    if (it->second.at > nowMs()) return arm(id);
    fire(id, false);
}

void QtNotifications::fire(int id, bool atExit) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    // The texts are copied out because erase() destroys the entry. It goes before show_ runs, so
    // that an entry scheduled from there under the same id is not erased with it.
    const QString title = it->second.title, body = it->second.body;
    pending_.erase(it);
    if (show_) show_(id, title, body, atExit);
}

void QtNotifications::cancel(int id) { pending_.erase(id); }

void QtNotifications::flush(int withinMs) {
    const std::int64_t limit = nowMs() + withinMs;
    // The ids are gathered first, because fire() erases from pending_ and would break a loop over
    // it.
    std::vector<int> due;
    for (const auto& [id, p] : pending_)
        if (p.at <= limit) due.push_back(id);
    for (int id : due) fire(id, true);
    // With the map empty a second flush() does nothing, which matters as both the quit signal and
    // the destructor call it.
    pending_.clear();
}

void QtNotifications::showOnBus(int id, const QString& title, const QString& body, bool atExit) {
    QDBusMessage msg = call(QStringLiteral("Notify"));
    // Passing the number the service last gave for this id makes the new notification replace the
    // old one; 0 asks for a new one.
    auto old = busIds_.find(id);
    // The texts come from outside (looked-up addresses): never let them be read as markup.
    msg << QCoreApplication::applicationName() << std::uint32_t(old == busIds_.end() ? 0 : old->second) << QString()
        << title << (markup_ ? body.toHtmlEscaped() : body) << QStringList() << QVariantMap() << int(-1);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (atExit) {
        // The process ends right after: wait (briefly) until the service has it.
        QDBusReply<std::uint32_t> r = bus.call(msg, QDBus::Block, 2000);
        if (r.isValid()) busIds_[id] = r.value();
        return;
    }
    // The watcher is a child of this object and dies with it, so the reply handler cannot run on a
    // destroyed one.
    auto* w = new QDBusPendingCallWatcher(bus.asyncCall(msg), this);
    connect(w, &QDBusPendingCallWatcher::finished, this, [this, id](QDBusPendingCallWatcher* watcher) {
        // Deleted later, since the watcher is still in the middle of sending this signal.
        watcher->deleteLater();
        QDBusPendingReply<std::uint32_t> r = *watcher;
        if (!r.isError()) busIds_[id] = r.value();
    });
}
