/*
 * Launches a dbus-daemon in a temporary directory, reads the address it prints, and connects
 * everything else to that address. The constructor either obtains the address or records why there
 * is none, so missing() has to be checked before anything else is called.
 * startNotificationServer() then opens the observer connection, subscribes the recorder to the
 * mock's MethodCalled signals and starts the mock. Its Notify signals pass through the recorder
 * into the vector that notifyCalls() returns. sync() and clickNotification() look up the observer
 * connection by name, so they need startNotificationServer() first.
 */
#include "PrivateBus.hpp"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QObject>
#include <QStandardPaths>
#include <QVariantList>

#include "QtTestApp.hpp"

namespace {

const QString kNotifications = QStringLiteral("org.freedesktop.Notifications");
const QString kNotificationsPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kMock = QStringLiteral("org.freedesktop.DBus.Mock");

// %1 becomes the temporary directory, where the daemon creates a socket with a name it picks, so
// buses running side by side don't collide. The policy lets a connection own any name, which the
// mock needs to claim the notification service.
const char* kConfig = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// Elements of a D-Bus variant array can arrive wrapped in a QDBusVariant; this takes off one such
// layer and passes other values through unchanged.
QVariant unwrap(const QVariant& v) { return v.canConvert<QDBusVariant>() ? v.value<QDBusVariant>().variant() : v; }

// The first Python that has dbusmock (a Python of the user's own may come first on PATH).
QString pythonWithDbusmock() {
    for (const QString& candidate : {qEnvironmentVariable("QUENTARO_PYTHON"), QStringLiteral("/usr/bin/python3"),
                                     QStandardPaths::findExecutable(QStringLiteral("python3"))}) {
        // Empty when the environment variable is unset or no python3 is on PATH.
        if (candidate.isEmpty()) continue;
        QProcess p;
        p.start(candidate, {QStringLiteral("-c"), QStringLiteral("import dbusmock")});
        // An interpreter that can't be started, hangs for 20 seconds or fails the import is passed
        // over for the next candidate.
        if (p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return candidate;
    }
    return {};
}

}  // namespace

void NotifyRecorder::methodCalled(const QString& name, const QVariantList& args) {
    // Notify carries its actions at index 5, so fewer than six arguments can't be read; the hints
    // at index 6 are optional.
    if (name != QLatin1String("Notify") || args.size() < 6) return;
    PrivateBus::NotifyCall c;
    c.when = QDateTime::currentDateTime();
    c.appName = unwrap(args[0]).toString();
    c.replaces = unwrap(args[1]).toUInt();
    c.title = unwrap(args[3]).toString();
    c.body = unwrap(args[4]).toString();
    const QVariant actions = unwrap(args[5]);
    // QtDBus leaves arrays nested in a variant undecoded as a QDBusArgument, on which
    // toStringList() would give an empty list. The hints below need the same treatment.
    c.actions = actions.canConvert<QDBusArgument>() ? qdbus_cast<QStringList>(actions.value<QDBusArgument>())
                                                    : actions.toStringList();
    if (args.size() > 6) {
        const QVariant hints = unwrap(args[6]);
        c.hints =
            hints.canConvert<QDBusArgument>() ? qdbus_cast<QVariantMap>(hints.value<QDBusArgument>()) : hints.toMap();
    }
    calls_.push_back(c);
}

PrivateBus::PrivateBus() {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) {
        missing_ =
            QStringLiteral("no dbus-daemon on this machine: the D-Bus tests need it (scripts/deps.sh installs it)");
        return;
    }
    QFile config(dir_.filePath(QStringLiteral("session.conf")));
    config.open(QIODevice::WriteOnly);
    config.write(QString::fromUtf8(kConfig).arg(dir_.path()).toUtf8());
    config.close();
    // --nofork keeps the daemon our direct child, so the destructor can stop it; --print-address=1
    // writes the address to standard output.
    daemon_.start(daemon, {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                           QStringLiteral("--print-address=1")});
    // Waits for a whole line, since a started process may not have printed its address yet and a
    // partial one would be useless.
    if (!daemon_.waitForStarted(10000) || !spinUntil([&] { return daemon_.canReadLine(); }, 10000)) {
        missing_ =
            QStringLiteral("dbus-daemon did not start: ") + QString::fromLocal8Bit(daemon_.readAllStandardError());
        return;
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

// Connections close before the bus goes away, and the mock stops before the daemon it is connected
// to. Each process gets five seconds to end by itself before it is killed.
PrivateBus::~PrivateBus() {
    for (const QString& name : connections_) QDBusConnection::disconnectFromBus(name);
    for (QProcess* p : {&mock_, &daemon_}) {
        if (p->state() == QProcess::NotRunning) continue;
        p->terminate();
        if (!p->waitForFinished(5000)) p->kill();
        p->waitForFinished(5000);
    }
}

QDBusConnection PrivateBus::connect(const QString& name) {
    // Qt keeps connections by name for the whole process, so the name is remembered for the
    // destructor to release.
    connections_ << name;
    return QDBusConnection::connectToBus(address_, name);
}

bool PrivateBus::startNotificationServer(QString* error) {
    const QString python = pythonWithDbusmock();
    if (python.isEmpty()) {
        *error = QStringLiteral("no python3 with dbusmock (scripts/deps.sh installs python3-dbusmock)");
        return false;
    }
    QDBusConnection observer = connect(QStringLiteral("private-bus-observer"));
    recorder_ = std::make_unique<NotifyRecorder>(calls_);
    // Subscribed before the mock starts, so that its first calls aren't missed. The empty service
    // name accepts the signal from whichever connection sends it.
    observer.connect(QString(), kNotificationsPath, kMock, QStringLiteral("MethodCalled"), recorder_.get(),
                     SLOT(methodCalled(QString, QVariantList)));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
    mock_.setProcessEnvironment(env);
    mock_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mock_.start(python, {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"),
                         QStringLiteral("notification_daemon")});
    // The wait also ends when the mock exits early, which is why the check below looks at its
    // state again instead of relying on `up` alone.
    const bool up = spinUntil(
        [&] {
            return mock_.state() == QProcess::NotRunning ||
                   observer.interface()->isServiceRegistered(kNotifications).value();
        },
        20000);
    if (!up || mock_.state() == QProcess::NotRunning) {
        *error = QStringLiteral("the notification daemon mock did not come up");
        return false;
    }
    return true;
}

void PrivateBus::sync() {
    QDBusMessage ping = QDBusMessage::createMethodCall(kNotifications, kNotificationsPath, kNotifications,
                                                       QStringLiteral("GetServerInformation"));
    // D-Bus keeps the order of messages between two connections, so signals the mock sent before
    // this reply have arrived by the time it does. The blocking call doesn't run the recorder's
    // slot; spinPosted() does.
    QDBusConnection(QStringLiteral("private-bus-observer")).call(ping, QDBus::Block, 5000);
    spinPosted();
}

void PrivateBus::clickNotification(std::uint32_t id) {
    QDBusMessage signal =
        QDBusMessage::createMethodCall(kNotifications, kNotificationsPath, kMock, QStringLiteral("EmitSignal"));
    // The arguments are interface, signal name, signature and values. An empty interface means the
    // mock's main one, and "us" is an unsigned 32-bit id followed by a string, so the id has to
    // stay unsigned in its QVariant.
    signal << QString() << QStringLiteral("ActionInvoked") << QStringLiteral("us")
           << QVariantList{QVariant::fromValue(id), QStringLiteral("default")};
    QDBusConnection(QStringLiteral("private-bus-observer")).call(signal, QDBus::Block, 5000);
}
