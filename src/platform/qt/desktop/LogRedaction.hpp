#pragma once
// Qt's own log lines name the addresses it was asked to open ("Unable to detect a
// launcher for 'mailto:?subject=…&body=…'"), and those carry a whole receipt or a
// position with its street address. Every Qt message passes through redact() first, so
// that no log line repeats what the driver shared or where the car was.
#include <QString>

class LogRedaction {
public:
    LogRedaction() = delete;

    // The message with every mailto, http, https, geo and file address (a receipt handed
    // out names the data folder) cut to its scheme:
    // "… for 'mailto:…'". The address runs to the next quote, or to the end of the line.
    static QString redact(const QString& message);
    // Puts redact() in front of the message handler in place; once per process.
    static void install();
};
