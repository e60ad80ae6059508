#pragma once
// A private D-Bus session bus for one test, started as a desktop starts its own
// (dbus-daemon with a session configuration of ours), and python3-dbusmock's
// notification daemon on it, whose Notify calls are recorded as they arrive.
#include <QDBusConnection>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QDateTime>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <vector>

class NotifyRecorder;

class PrivateBus {
public:
    struct NotifyCall {
        QDateTime when;  // arrival at this test
        QString appName;
        std::uint32_t replaces = 0;
        QString title, body;
        QStringList actions;
        QVariantMap hints;
    };

    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Why the bus is not there ("" when it is): dbus-daemon is missing or failed.
    const QString& missing() const { return missing_; }
    QString address() const { return address_; }
    // Another connection of this process to the bus, under its own name.
    QDBusConnection connect(const QString& name);

    // Starts the notification daemon; false with `error` set when it did not come up.
    bool startNotificationServer(QString* error);
    const std::vector<NotifyCall>& notifyCalls() const { return calls_; }
    // Waits until the daemon has answered everything sent to it so far and the answers
    // have been delivered here.
    void sync();
    // The daemon reports a click on the notification `id` (action "default").
    void clickNotification(std::uint32_t id);

private:
    QTemporaryDir dir_;
    QProcess daemon_, mock_;
    QString address_, missing_;
    QStringList connections_;
    std::unique_ptr<NotifyRecorder> recorder_;
    std::vector<NotifyCall> calls_;
};

// Records the daemon's Notify calls from its MethodCalled signals.
class NotifyRecorder : public QObject {
    Q_OBJECT
public:
    explicit NotifyRecorder(std::vector<PrivateBus::NotifyCall>& calls) : calls_(calls) {}
public Q_SLOTS:
    void methodCalled(const QString& name, const QVariantList& args);

private:
    std::vector<PrivateBus::NotifyCall>& calls_;
};

// Skips the test, with the reason, where the machine has no dbus-daemon.
#define SKIP_WITHOUT_DBUS(bus)                                                         \
    do {                                                                               \
        if (!(bus).missing().isEmpty()) GTEST_SKIP() << (bus).missing().toStdString(); \
    } while (0)
