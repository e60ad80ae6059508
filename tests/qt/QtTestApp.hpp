#pragma once
// Helpers for the backend's tests: the one QApplication of the test program and a way to
// let the event loop deliver what is on its way.
#include <QByteArray>
#include <QString>

#include <functional>
#include <ostream>

// Runs the event loop until `done` is true or the event loop has nothing more to do for
// `maxMs` of real time; returns `done()`. Tests use it to wait for events, never for time.
bool spinUntil(const std::function<bool()>& done, int maxMs = 5000);
// Delivers everything already posted (zero-delay timers, queued calls).
void spinPosted();

// The bytes of a file; empty when it cannot be read.
QByteArray readFile(const QString& path);
// Writes `bytes` as the whole file; fails the test when it cannot.
void writeFile(const QString& path, const QByteArray& bytes);

// Failure messages show texts as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
