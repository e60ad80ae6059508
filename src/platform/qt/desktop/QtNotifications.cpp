/*
 * Keeps each waiting notification in a map entry with its own single-shot timer. schedule() fills
 * the entry and arm() starts the timer; due() then either waits on or removes the entry and shows
 * it. At the end of the app flush() empties the map and passes on what is due soon. The ids that
 * the service returns are kept, so that a later notification with the same id replaces the one on
 * screen.
 */
#include "platform/qt/desktop/QtNotifications.hpp"

#include <QCoreApplication>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <vector>

namespace {
std::int64_t nowMs() { return rt::dateSource().now().ms; }
}  // namespace

QtNotifications::QtNotifications(QString helper, const QDBusConnection& bus, QObject* parent)
    : QObject(parent), service_(DesktopNotifications::find(bus)), helper_(std::move(helper)) {
    // Without the service show_ stays empty: supported() is false, schedule() does nothing, and so
    // no later step reaches service_.
    if (service_) {
        show_ = [this](int id, const QString& t, const QString& b) { showOnBus(id, t, b); };
        handOff_ = [this](int, const Reminder& r) { handOffToHelper(r); };
    }
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { flush(); });
}

QtNotifications::QtNotifications(Show show, HandOff handOff, QObject* parent)
    : QObject(parent), show_(std::move(show)), handOff_(std::move(handOff)) {
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { flush(); });
}

QtNotifications::~QtNotifications() { flush(); }

void QtNotifications::schedule(int id, rt::Date fireAt, const std::string& title, const std::string& body) {
    if (!show_) return;
    // Finds the waiting entry or makes a new one; an existing timer is reused and arm() restarts
    // it with the new time.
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
    // QTimer takes an int, at most 2,147,483,647 ms or about 24.8 days. A wait of 30 days first
    // runs that long, then due() arms the remaining 5 or so.
    it->second.timer->start(int(std::clamp<std::int64_t>(wait, 0, std::numeric_limits<int>::max())));
}

void QtNotifications::due(int id) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    if (it->second.at > nowMs()) return arm(id);
    const QString title = it->second.title, body = it->second.body;
    // The texts are copied first, since this frees the entry, and it goes before show_ so that a
    // new schedule() for the same id from there is kept.
    pending_.erase(it);
    show_(id, title, body);
}

void QtNotifications::cancel(int id) { pending_.erase(id); }

void QtNotifications::flush(int withinMs) {
    const std::int64_t limit = nowMs() + withinMs;
    std::map<int, Pending> leaving;
    // Taking the whole map makes a second call harmless: after aboutToQuit the destructor finds
    // nothing left to hand over.
    leaving.swap(pending_);
    for (auto& [id, p] : leaving) {
        // With the default 10,000 ms, one due in 8 s is handed over and one due in 15 s dropped;
        // overdue ones pass too.
        if (p.at > limit) continue;
        Reminder r;
        r.atMs = p.at;
        r.title = p.title;
        r.body = p.body;
        r.appName = QCoreApplication::applicationName();
        if (auto old = busIds_.find(id); old != busIds_.end()) r.replaces = old->second;
        handOff_(id, r);
    }
}

void QtNotifications::handOffToHelper(const Reminder& r) {
    if (ReminderHandOff::start(helper_, r)) return;
    // Without the helper it shows now rather than never; the process ends right after,
    // so wait (briefly) until the service has it.
    service_->notifyAndWait(service_->notify(r.replaces, r.title, r.body), 2000);
}

void QtNotifications::showOnBus(int id, const QString& title, const QString& body) {
    auto old = busIds_.find(id);
    // 0 asks for a new notification; a known service id replaces the earlier one.
    const QDBusMessage msg = service_->notify(old == busIds_.end() ? 0 : old->second, title, body);
    auto* w = new QDBusPendingCallWatcher(service_->bus().asyncCall(msg), this);
    connect(w, &QDBusPendingCallWatcher::finished, this, [this, id](QDBusPendingCallWatcher* watcher) {
        watcher->deleteLater();
        QDBusPendingReply<std::uint32_t> r = *watcher;
        // The id arrives only with the reply; after an error the earlier one stays.
        if (!r.isError()) busIds_[id] = r.value();
    });
}
