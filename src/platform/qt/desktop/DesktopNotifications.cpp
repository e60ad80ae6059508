/*
 * Talks to the desktop's notification service over D-Bus. find() yields an object only when the
 * service answers, and notes whether it reads markup. notify() merely builds the message;
 * notifyAndWait() sends it and returns the service's id, which a later notify() can take as
 * `replaces`.
 */
#include "platform/qt/desktop/DesktopNotifications.hpp"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QVariantMap>

const QString DesktopNotifications::kService = QStringLiteral("org.freedesktop.Notifications");
const QString DesktopNotifications::kPath = QStringLiteral("/org/freedesktop/Notifications");

namespace {

QDBusMessage call(const QString& method) {
    return QDBusMessage::createMethodCall(DesktopNotifications::kService, DesktopNotifications::kPath,
                                          DesktopNotifications::kService, method);
}

bool registeredOrActivatable(const QDBusConnection& bus) {
    if (!bus.isConnected() || !bus.interface()) return false;
    // A failed query reads as false and leads on to the list of startable services.
    if (bus.interface()->isServiceRegistered(DesktopNotifications::kService).value()) return true;
    // A service the bus starts on first use is just as good.
    QDBusMessage list =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListActivatableNames"));
    QDBusReply<QStringList> names = bus.call(list, QDBus::Block, 1000);
    return names.isValid() && names.value().contains(DesktopNotifications::kService);
}

}  // namespace

std::optional<DesktopNotifications> DesktopNotifications::find(const QDBusConnection& bus) {
    if (!registeredOrActivatable(bus)) return std::nullopt;
    // Besides the capabilities this proves that the service replies, and it blocks for up to two
    // seconds.
    QDBusReply<QStringList> caps = bus.call(call(QStringLiteral("GetCapabilities")), QDBus::Block, 2000);
    if (!caps.isValid()) return std::nullopt;
    return DesktopNotifications(bus, caps.value().contains(QStringLiteral("body-markup")));
}

// The arguments must keep the order and types of the Notify call, since D-Bus derives the
// signature from them. A `replaces` of 0 asks for a new notification, and -1 leaves the display
// time to the service.
QDBusMessage DesktopNotifications::notify(std::uint32_t replaces, const QString& title, const QString& body,
                                          const QStringList& actions, const QVariantMap& hints) const {
    QDBusMessage msg = call(QStringLiteral("Notify"));
    // The texts come from outside (looked-up addresses, pushed alerts).
    msg << QCoreApplication::applicationName() << replaces << QString() << title
        << (markup_ ? body.toHtmlEscaped() : body) << actions << hints << int(-1);
    return msg;
}

// Blocks the calling thread. After a timeout the result is empty, though the service may still
// show the notification.
std::optional<std::uint32_t> DesktopNotifications::notifyAndWait(const QDBusMessage& msg, int timeoutMs) const {
    QDBusReply<std::uint32_t> r = bus_.call(msg, QDBus::Block, timeoutMs);
    if (!r.isValid()) return std::nullopt;
    return r.value();
}
