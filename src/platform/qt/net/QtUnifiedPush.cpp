/*
 * Connects the app to a push distributor over D-Bus and turns its calls into handler reports and
 * desktop alerts. The constructor picks the distributor, and init() claims the bus name, exports
 * the slots and sends the registration without waiting. The distributor then calls NewEndpoint()
 * and Message(), which both pass through fromDistributor(). Payloads of shown alerts stay in
 * alerts_ under their notification id until a click, a close or the size limit removes them.
 */
#include "platform/qt/net/QtUnifiedPush.hpp"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

#include <algorithm>

#include "platform/qt/net/StoredId.hpp"
#include "runtime/PushPayload.hpp"

namespace {

const QString kDistributorPrefix = QStringLiteral("org.unifiedpush.Distributor.");
const QString kDistributorPath = QStringLiteral("/org/unifiedpush/Distributor");
const QString kDistributorInterface = QStringLiteral("org.unifiedpush.Distributor1");
const QString kConnectorPath = QStringLiteral("/org/unifiedpush/Connector");
constexpr int kMaxEndpoint = 2048;

void report(const std::function<void(const std::string&)>& f, const std::string& v) {
    if (f) f(v);
}

}  // namespace

QtUnifiedPush::QtUnifiedPush(QString tokenFile, const QDBusConnection& bus, const QString& registerBase,
                             const QString& registeredFile, QObject* parent)
    : QObject(parent), bus_(bus), tokenFile_(std::move(tokenFile)), registration_(registerBase, registeredFile) {
    // Without a bus distributor_ stays empty, so supported() is false and init() returns at once.
    if (!bus_.isConnected() || !bus_.interface()) return;
    // The first distributor by name, so that the choice is the same in every run.
    QStringList names = bus_.interface()->registeredServiceNames().value();
    names.sort();
    const auto it =
        std::find_if(names.begin(), names.end(), [](const QString& n) { return n.startsWith(kDistributorPrefix); });
    if (it != names.end()) distributor_ = *it;
}

QtUnifiedPush::~QtUnifiedPush() {
    // Without init() neither the object nor the name was offered on the bus.
    if (!started_) return;
    bus_.unregisterObject(kConnectorPath);
    bus_.unregisterService(serviceName_);
}

void QtUnifiedPush::init(const std::string& appId, const std::string&, rt::PushHandlers handlers) {
    // started_ is set before any step that can fail, so a second call does nothing even after a
    // failed first one.
    if (!supported() || started_) return;
    started_ = true;
    // Stored before the first step that can fail, because fail() reports through them.
    handlers_ = std::move(handlers);
    serviceName_ = QString::fromStdString(appId);
    if (!bus_.registerService(serviceName_))
        return fail(QStringLiteral("the bus name ") + serviceName_ + QStringLiteral(" is taken or invalid"));
    // Only slots marked Q_SCRIPTABLE are exported, which keeps the two notification handlers from
    // being called as methods of this object.
    if (!bus_.registerObject(kConnectorPath, this, QDBusConnection::ExportScriptableSlots))
        return fail(QStringLiteral("the connector cannot be offered on the bus"));

    // Calls count only from the distributor's current owner.
    distributorOwner_ = bus_.interface()->serviceOwner(distributor_).value();
    // The owner is a unique name such as :1.42, and a restarted distributor gets a new one. While
    // nobody owns the name, distributorOwner_ is empty and fromDistributor() refuses every call.
    watcher_ = new QDBusServiceWatcher(distributor_, bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& owner) { distributorOwner_ = owner; });

    // Without a notification service messages still reach the foreground handler, but no alert is
    // shown.
    notes_ = DesktopNotifications::find(bus_);
    if (notes_) {
        bus_.connect(DesktopNotifications::kService, DesktopNotifications::kPath, DesktopNotifications::kService,
                     QStringLiteral("ActionInvoked"), this, SLOT(onActionInvoked(uint, QString)));
        bus_.connect(DesktopNotifications::kService, DesktopNotifications::kPath, DesktopNotifications::kService,
                     QStringLiteral("NotificationClosed"), this, SLOT(onNotificationClosed(uint, uint)));
    }

    // The token must be set before Register goes out, since fromDistributor() refuses calls while
    // it is empty.
    token_ = StoredId::load(tokenFile_);
    QDBusMessage reg = QDBusMessage::createMethodCall(distributor_, kDistributorPath, kDistributorInterface,
                                                      QStringLiteral("Register"));
    reg << serviceName_ << token_ << QCoreApplication::applicationName();
    // The call is asynchronous, so init() returns before the outcome is known and a refusal
    // arrives later through fail().
    auto* w = new QDBusPendingCallWatcher(bus_.asyncCall(reg), this);
    connect(w, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        QDBusPendingReply<QString, QString> r = *call;
        if (r.isError()) return fail(r.error().message());
        // The endpoint follows in NewEndpoint.
        if (r.argumentAt<0>() == QLatin1String("REGISTRATION_FAILED")) fail(r.argumentAt<1>());
    });
}

void QtUnifiedPush::fail(const QString& reason) { report(handlers_.registrationFailed, reason.toStdString()); }

void QtUnifiedPush::sendTags(const std::vector<std::pair<std::string, std::string>>& tags) {
    // The tags are not kept here, so an endpoint that arrives later is registered only when
    // sendTags() is called again.
    registration_.send(endpoint_, tags);
}

bool QtUnifiedPush::fromDistributor(const QString& token) const {
    // The sender of a bus message is its unique name, so it is compared with the owner and not
    // with distributor_. A direct call from within the program fails at calledFromDBus().
    return calledFromDBus() && !distributorOwner_.isEmpty() && message().service() == distributorOwner_ &&
           !token_.isEmpty() && token == token_;
}

void QtUnifiedPush::NewEndpoint(const QString& token, const QString& endpoint) {
    if (!fromDistributor(token) || endpoint.isEmpty() || endpoint.size() > kMaxEndpoint) return;
    // Stored before the report, so that a handler calling sendTags() already registers the new
    // endpoint.
    endpoint_ = endpoint;
    report(handlers_.tokenRegistered, endpoint.toStdString());
}

void QtUnifiedPush::Unregistered(const QString&) {}

void QtUnifiedPush::Message(const QString& token, const QByteArray& message, const QString&) {
    // The payload is outside input: too large is dropped whole.
    if (!fromDistributor(token) || message.size() > qsizetype(rt::PushPayload::kMaxBytes)) return;
    const std::string payload = message.toStdString();
    // The handler also hears of messages without alert text, for which showAlert() shows nothing.
    report(handlers_.foreground, payload);
    showAlert(payload);
}

void QtUnifiedPush::showAlert(const std::string& payload) {
    const rt::PushPayload p = rt::PushPayload::read(payload);
    if (!notes_ || p.alert.empty()) return;
    const QString title = p.title.empty() ? QCoreApplication::applicationName() : QString::fromStdString(p.title);
    // The key "default" is the one that onActionInvoked() accepts as a click.
    const QDBusMessage msg =
        notes_->notify(0, title, QString::fromStdString(p.alert), {QStringLiteral("default"), QStringLiteral("Open")});
    auto* w = new QDBusPendingCallWatcher(bus_.asyncCall(msg), this);
    connect(w, &QDBusPendingCallWatcher::finished, this, [this, payload](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        QDBusPendingReply<std::uint32_t> r = *call;
        if (r.isError()) return;
        // The id is known only from the service's answer, so the payload is entered here. The map
        // is sorted by id, so a 17th entry pushes out the lowest one.
        alerts_[r.value()] = payload;
        // Alerts nobody answers are forgotten, oldest first.
        while (alerts_.size() > std::size_t(kMaxAlerts)) alerts_.erase(alerts_.begin());
    });
}

void QtUnifiedPush::onActionInvoked(uint id, const QString& action) {
    auto it = alerts_.find(id);
    // An id that is not in alerts_ belongs to no remembered alert and is ignored.
    if (it == alerts_.end() || action != QLatin1String("default")) return;
    const std::string payload = it->second;
    // Erased before the report, so a repeated signal for this id reports nothing; the payload was
    // copied out because erasing destroys it.
    alerts_.erase(it);
    report(handlers_.alertDismissed, payload);
}

// Closing drops the payload without a report. After a click the entry is already gone, and erasing
// a missing key does nothing.
void QtUnifiedPush::onNotificationClosed(uint id, uint) { alerts_.erase(id); }
