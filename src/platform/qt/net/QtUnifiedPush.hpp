#pragma once
// Push on a Linux desktop through UnifiedPush: a distributor on the session bus
// (org.unifiedpush.Distributor.*) delivers the messages that the app's server posts to
// the app's endpoint. The app registers under its push app id as its bus name and a token
// kept in its folder, and answers the distributor on org.unifiedpush.Connector1. A
// message shows its alert through the desktop's notification service; a click on it
// reports the dismissed alert with the message's payload. Without a distributor push is
// not supported. The endpoint reaches the app's push server through PushRegistration,
// with the tags that sendTags() is given.
#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/qt/desktop/DesktopNotifications.hpp"
#include "platform/qt/net/PushRegistration.hpp"
#include "runtime/Services.hpp"

class QDBusServiceWatcher;

class QtUnifiedPush : public QObject, public rt::PushClient, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.unifiedpush.Connector1")
public:
    static constexpr int kMaxAlerts = 16;  // shown alerts remembered for a click

    // `tokenFile` keeps the registration's token from run to run; `registerBase` is the
    // app's push server ("": none), `registeredFile` its PushRegistration's fingerprint.
    explicit QtUnifiedPush(QString tokenFile, const QDBusConnection& bus = QDBusConnection::sessionBus(),
                           const QString& registerBase = {}, const QString& registeredFile = {},
                           QObject* parent = nullptr);
    ~QtUnifiedPush() override;

    bool supported() const override { return !distributor_.isEmpty(); }
    // `appId` is the app's bus name at the distributor; the sender id has no meaning here.
    void init(const std::string& appId, const std::string& senderId, rt::PushHandlers handlers) override;
    // UnifiedPush keeps no tags: they go with the endpoint to the app's push server.
    // Nothing is sent before the distributor has given an endpoint.
    void sendTags(const std::vector<std::pair<std::string, std::string>>& tags) override;
    const PushRegistration& registration() const { return registration_; }

    QString token() const { return token_; }

public Q_SLOTS:
    // Called by the distributor. Only the chosen distributor's calls with this
    // registration's token count; anything else on the bus is ignored.
    Q_SCRIPTABLE Q_NOREPLY void Message(const QString& token, const QByteArray& message, const QString& id);
    Q_SCRIPTABLE Q_NOREPLY void NewEndpoint(const QString& token, const QString& endpoint);
    Q_SCRIPTABLE Q_NOREPLY void Unregistered(const QString& token);

private Q_SLOTS:
    void onActionInvoked(uint id, const QString& action);
    void onNotificationClosed(uint id, uint reason);

private:
    bool fromDistributor(const QString& token) const;
    void fail(const QString& reason);
    void showAlert(const std::string& payload);

    QDBusConnection bus_;
    QString tokenFile_, distributor_, distributorOwner_, serviceName_, token_;
    QString endpoint_;  // a capability to push to this app: never logged
    PushRegistration registration_;
    QDBusServiceWatcher* watcher_ = nullptr;
    std::optional<DesktopNotifications> notes_;
    rt::PushHandlers handlers_;
    std::map<std::uint32_t, std::string> alerts_;  // shown alert -> its payload
    bool started_ = false;
};
