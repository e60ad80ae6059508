// quentaro-reminder: shows one notification, handed over by the app as it ends, when it
// is due (see platform/qt/ReminderHandOff).
#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>

#include <cstdio>

#include "platform/qt/desktop/DesktopEntry.hpp"
#include "platform/qt/desktop/LogRedaction.hpp"
#include "platform/qt/desktop/ReminderHandOff.hpp"

int main(int argc, char** argv) {
    LogRedaction::install();
    QCoreApplication app(argc, argv);
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) return 2;
    // Read to the end, but never more than a request can be.
    QByteArray request;
    while (request.size() <= ReminderHandOff::kMaxRequestBytes) {
        const QByteArray chunk = in.read(ReminderHandOff::kMaxRequestBytes + 1 - request.size());
        if (chunk.isEmpty()) break;
        request += chunk;
    }
    const std::optional<Reminder> r = ReminderHandOff::decode(request);
    if (!r) {
        std::fprintf(stderr, "quentaro-reminder: no reminder on the standard input\n");
        return 2;
    }
    // A click opens the app as its .desktop file starts it; from a build tree without one,
    // the app beside this helper.
    return ReminderHandOff::run(*r, QDBusConnection::sessionBus(), [] {
        DesktopEntry::launch(DesktopEntry::find(),
                             QCoreApplication::applicationDirPath() + QStringLiteral("/quentaro"));
    });
}
