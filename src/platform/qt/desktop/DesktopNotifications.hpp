#pragma once
// The desktop's notification service (org.freedesktop.Notifications) on one bus: whether
// it is there, and Notify calls whose texts are never read as markup.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cstdint>
#include <optional>

class DesktopNotifications {
public:
    static const QString kService;  // also its interface
    static const QString kPath;

    // The service on `bus` when it is registered or can be started, and answers.
    static std::optional<DesktopNotifications> find(const QDBusConnection& bus);

    // A Notify call for a new notification (`replaces` 0) or in place of an earlier one.
    // `actions` are key and label in turn ("default" is a click on the notification);
    // `hints` as the service knows them ("desktop-entry": the app's .desktop file name).
    QDBusMessage notify(std::uint32_t replaces, const QString& title, const QString& body,
                        const QStringList& actions = {}, const QVariantMap& hints = {}) const;
    // Sends it and waits up to `timeoutMs` for the service's id (nothing on failure).
    std::optional<std::uint32_t> notifyAndWait(const QDBusMessage& call, int timeoutMs) const;
    QDBusConnection bus() const { return bus_; }

private:
    DesktopNotifications(QDBusConnection bus, bool markup) : bus_(std::move(bus)), markup_(markup) {}
    QDBusConnection bus_;
    bool markup_;  // the service reads bodies as markup
};
