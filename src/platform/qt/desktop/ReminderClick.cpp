#include "platform/qt/desktop/ReminderClick.hpp"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "platform/qt/desktop/DesktopNotifications.hpp"

bool ReminderClick::wait(const QDBusConnection& bus, std::uint32_t id, int maxMs) {
    ReminderClick watch(id);
    QDBusConnection b = bus;
    const QString& s = DesktopNotifications::kService;
    const QString& p = DesktopNotifications::kPath;
    if (!b.connect(s, p, s, QStringLiteral("ActionInvoked"), &watch, SLOT(onActionInvoked(uint, QString))) ||
        !b.connect(s, p, s, QStringLiteral("NotificationClosed"), &watch, SLOT(onNotificationClosed(uint, uint))))
        return false;
    // The timers only wake the loop: at the end of the time, and now and then to see
    // whether the bus has gone away (a bus that has gone sends no click any more).
    QTimer end, busCheck;
    end.setSingleShot(true);
    end.start(maxMs);
    busCheck.start(5000);
    while (watch.outcome_ == Outcome::Waiting && end.isActive() && b.isConnected())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return watch.outcome_ == Outcome::Clicked;
}

void ReminderClick::onActionInvoked(uint id, const QString& action) {
    if (id == id_ && action == QLatin1String("default")) outcome_ = Outcome::Clicked;
}

void ReminderClick::onNotificationClosed(uint id, uint) {
    if (id == id_ && outcome_ == Outcome::Waiting) outcome_ = Outcome::Closed;
}
