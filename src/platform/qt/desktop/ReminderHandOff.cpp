#include "platform/qt/desktop/ReminderHandOff.hpp"

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QIODevice>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/qt/desktop/DesktopNotifications.hpp"
#include "platform/qt/desktop/ReminderClick.hpp"

namespace {
constexpr quint32 kMagic = 0x51524d31;  // "QRM1"
}

QByteArray ReminderHandOff::encode(const Reminder& r) {
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_6_0);
    s << kMagic << qint64(r.atMs) << quint32(r.replaces) << r.appName.left(kMaxTitle) << r.title.left(kMaxTitle)
      << r.body.left(kMaxBody);
    return out;
}

std::optional<Reminder> ReminderHandOff::decode(const QByteArray& bytes) {
    if (bytes.size() > kMaxRequestBytes) return std::nullopt;
    QDataStream s(bytes);
    s.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0, replaces = 0;
    qint64 at = 0;
    Reminder r;
    s >> magic >> at >> replaces >> r.appName >> r.title >> r.body;
    if (s.status() != QDataStream::Ok || magic != kMagic) return std::nullopt;
    r.atMs = at;
    r.replaces = replaces;
    return r;
}

bool ReminderHandOff::start(const QString& program, const Reminder& r) {
    const QByteArray request = encode(r);
    const QByteArray path = QFile::encodeName(program);
    if (request.size() > kMaxRequestBytes || path.isEmpty() || ::access(path.constData(), X_OK) != 0) return false;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    // The request fits into the pipe, so it is written before anything is started.
    const bool written = ::write(fds[1], request.constData(), std::size_t(request.size())) == request.size();
    ::close(fds[1]);
    if (!written) {
        ::close(fds[0]);
        return false;
    }
    // The helper reports on `status` only when it could not be started: its end of the
    // pipe closes with the exec, or carries the exec's errno.
    int status[2];
    if (::pipe2(status, O_CLOEXEC) != 0) {
        ::close(fds[0]);
        return false;
    }
    char* const argv[] = {const_cast<char*>(path.constData()), nullptr};
    // Twice forked, so that the helper is nobody's child here and never left a zombie;
    // between fork and exec only calls that are safe in a child of a threaded process.
    const pid_t child = ::fork();
    if (child == 0) {
        const pid_t helper = ::fork();
        if (helper != 0) ::_exit(helper < 0 ? 1 : 0);
        ::setsid();
        ::dup2(fds[0], STDIN_FILENO);
        ::execv(argv[0], argv);
        const int error = errno;
        [[maybe_unused]] const ssize_t reported = ::write(status[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(fds[0]);
    ::close(status[1]);
    bool started = false;
    if (child > 0) {
        int exitStatus = 0;
        while (::waitpid(child, &exitStatus, 0) < 0 && errno == EINTR) {}
        started = WIFEXITED(exitStatus) && WEXITSTATUS(exitStatus) == 0;
    }
    if (started) {
        // Ends at the helper's exec (or its failure), which follows its fork at once.
        int error = 0;
        ssize_t n;
        while ((n = ::read(status[0], &error, sizeof error)) < 0 && errno == EINTR) {}
        started = n == 0;
    }
    ::close(status[0]);
    return started;
}

int ReminderHandOff::run(const Reminder& r, const QDBusConnection& bus, const std::function<void()>& clicked) {
    const std::int64_t wait = r.atMs - QDateTime::currentMSecsSinceEpoch();
    QThread::msleep(static_cast<unsigned long>(std::clamp<std::int64_t>(wait, 0, kMaxWaitMs)));
    const std::optional<DesktopNotifications> service = DesktopNotifications::find(bus);
    if (!service) return 1;
    QCoreApplication::setApplicationName(r.appName);
    // The "default" action is a click on the notification itself; the desktop entry hint
    // names the app it belongs to.
    const std::optional<std::uint32_t> id =
        service->notifyAndWait(service->notify(r.replaces, r.title, r.body, {QStringLiteral("default"), r.appName},
                                               {{QStringLiteral("desktop-entry"), QStringLiteral(QUENTARO_APP_ID)}}),
                               5000);
    if (!id) return 1;
    if (clicked && ReminderClick::wait(bus, *id)) clicked();
    return 0;
}
