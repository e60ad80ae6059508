/*
 * Plays the distributor's side of UnifiedPush on the bus it is given: it takes registrations,
 * answers them as accept says, and calls back the connector of the app that registered.
 */
#include "FakeDistributor.hpp"

FakeDistributor::FakeDistributor(QDBusConnection bus) : bus_(std::move(bus)) {
    bus_.registerObject(QStringLiteral("/org/unifiedpush/Distributor"), this, QDBusConnection::ExportScriptableSlots);
    bus_.registerService(QString::fromLatin1(kName));
}

QDBusMessage FakeDistributor::connectorCall(const QString& service, const QString& method) {
    return QDBusMessage::createMethodCall(service, QStringLiteral("/org/unifiedpush/Connector"),
                                          QStringLiteral("org.unifiedpush.Connector1"), method);
}

// Needs at least one earlier Register call, because back() on an empty list is undefined. An empty
// token means the one last registered.
void FakeDistributor::send(const QByteArray& message, const QString& token) {
    QDBusMessage m = connectorCall(registrations.back().service, QStringLiteral("Message"));
    m << (token.isEmpty() ? registrations.back().token : token) << message << QStringLiteral("m1");
    bus_.send(m);
}

QString FakeDistributor::Register(const QString& service, const QString& token, const QString& description,
                                  QString& reason) {
    // Recorded before the decision, so a test sees refused registrations as well.
    registrations.push_back({service, token, description});
    if (!accept) {
        reason = QStringLiteral("no network");
        return QStringLiteral("REGISTRATION_FAILED");
    }
    // The endpoint follows the answer, as a call of its own.
    QDBusMessage m = connectorCall(service, QStringLiteral("NewEndpoint"));
    m << token << endpoint;
    bus_.send(m);
    return QStringLiteral("NEW_ENDPOINT");
}
