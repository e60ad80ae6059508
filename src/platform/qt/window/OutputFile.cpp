/*
 * Writes bytes by one of two routes, chosen by what the path names at that moment, and returns the
 * file's error text on failure. probe() opens the file by the same route as write().
 */
#include "platform/qt/window/OutputFile.hpp"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace OutputFile {

namespace {
// A path that does not exist is not special, so a new file takes the temporary route.
bool special(const QString& file) {
    const QFileInfo info(file);
    return info.exists() && !info.isFile();
}
}  // namespace

QString write(const QString& file, QByteArrayView bytes) {
    if (special(file)) {
        QFile f(file);
        // Unbuffered, so that a full device fails in write() and not in a later flush.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return f.errorString();
        if (f.write(bytes.data(), bytes.size()) != bytes.size()) return f.errorString();
        return {};
    }
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly)) return f.errorString();
    // Until commit() succeeds, an existing file keeps its old content.
    if (f.write(bytes.data(), bytes.size()) != bytes.size() || !f.commit()) return f.errorString();
    return {};
}

QString probe(const QString& file) {
    if (special(file)) {
        QFile f(file);
        return f.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ? QString() : f.errorString();
    }
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly)) return f.errorString();
    f.cancelWriting();
    return {};
}

}  // namespace OutputFile
