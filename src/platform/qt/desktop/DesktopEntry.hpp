#pragma once
// The app's freedesktop .desktop file: where it is installed and the command it starts,
// so that a click on the reminder opens the app as the desktop's own launcher would.
#include <QString>
#include <QStringList>

class DesktopEntry {
public:
    DesktopEntry() = delete;

    // QUENTARO_APP_ID.desktop in the prefix of the running executable
    // (bin/../share/applications), else in the desktop's application folders; "" if none.
    static QString find();
    // The command of the [Desktop Entry] group's Exec key, split as the desktop entry rules
    // quote it, field codes (%U, %f, …) dropped and %% read as %; empty when there is none.
    static QStringList command(const QString& desktopFile);
    // Starts the command of `desktopFile`, or `fallback` (a program) when the file is ""
    // or names no command. False when nothing could be started.
    static bool launch(const QString& desktopFile, const QString& fallback);
};
