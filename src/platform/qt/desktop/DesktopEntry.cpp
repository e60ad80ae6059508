/*
 * Locates the app's .desktop file, reads the program and arguments from it and starts them as a
 * detached process, which goes on when this one ends. launch() takes the path that find() returns
 * and turns to the fallback program when command() yields nothing.
 */
#include "platform/qt/desktop/DesktopEntry.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

QString DesktopEntry::find() {
    const QString name = QStringLiteral(QUENTARO_APP_ID ".desktop");
    const QString own =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/applications/") + name);
    // The file beside the running executable comes first, so a copy in another prefix opens
    // itself.
    if (QFileInfo(own).isFile()) return own;
    return QStandardPaths::locate(QStandardPaths::ApplicationsLocation, name);
}

QStringList DesktopEntry::command(const QString& desktopFile) {
    QFile f(desktopFile);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    bool inEntry = false;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        // The first Exec line of the main group decides; those of other groups are passed over.
        if (!inEntry || !line.startsWith(QLatin1String("Exec="))) continue;
        QStringList args;
        for (const QString& a : QProcess::splitCommand(line.mid(5))) {
            // "app --open %U" gives "app" and "--open", while "50%%" becomes "50%".
            if (a.size() == 2 && a[0] == QLatin1Char('%') && a[1] != QLatin1Char('%')) continue;  // a field code
            args << QString(a).replace(QLatin1String("%%"), QLatin1String("%"));
        }
        return args;
    }
    return {};
}

bool DesktopEntry::launch(const QString& desktopFile, const QString& fallback) {
    QStringList cmd = desktopFile.isEmpty() ? QStringList() : command(desktopFile);
    if (cmd.isEmpty()) cmd = {fallback};
    const QString program = cmd.takeFirst();
    return !program.isEmpty() && QProcess::startDetached(program, cmd);
}
