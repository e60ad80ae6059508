#pragma once
// A push distributor of our own on a private bus: it answers Register as a UnifiedPush
// distributor does (accepting or refusing), delivers the endpoint and sends messages
// to the registered app.
#include <QByteArray>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

#include <vector>

class FakeDistributor : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.unifiedpush.Distributor1")
public:
    struct Registration {
        QString service, token, description;
    };
    static constexpr const char* kName = "org.unifiedpush.Distributor.fake";

    explicit FakeDistributor(QDBusConnection bus);

    // A call on the registered app's connector, as the distributor makes it.
    static QDBusMessage connectorCall(const QString& service, const QString& method);
    // A message to the last registration (with its token unless another is given).
    void send(const QByteArray& message, const QString& token = {});

    bool accept = true;
    QString endpoint = QStringLiteral("https://push.example/up/ep1");
    std::vector<Registration> registrations;

public Q_SLOTS:
    Q_SCRIPTABLE QString Register(const QString& service, const QString& token, const QString& description,
                                  QString& reason);
    Q_SCRIPTABLE void Unregister(const QString&) {}

private:
    QDBusConnection bus_;
};
