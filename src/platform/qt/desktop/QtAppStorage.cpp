/*
 * Resolves the app's paths against one absolute folder, fixed at construction, and does the file
 * work there. Copies go through a temporary file that takes the target's place only on commit.
 */
#include "platform/qt/desktop/QtAppStorage.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "store/DurableFile.hpp"

QtAppStorage::QtAppStorage(QString dir) : dir_(std::move(dir)) {
    if (dir_.isEmpty()) dir_ = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    dir_ = QDir::cleanPath(QDir(dir_).absolutePath());
    QDir().mkpath(dir_);
}

// A relative path is joined to the folder; an absolute one is kept as it is, apart from the
// cleaning.
QString QtAppStorage::absolute(const std::string& path) const {
    return QDir::cleanPath(QDir(dir_).absoluteFilePath(QString::fromStdString(path)));
}

bool QtAppStorage::copyFile(const std::string& from, const std::string& to) {
    const QString src = absolute(from), dst = absolute(to);
    // Copying a file onto itself needs no work, so the answer is just whether it is there.
    if (src == dst) return QFileInfo(src).isFile();
    QDir().mkpath(QFileInfo(dst).absolutePath());
    return copyWhole(src, dst);
}

bool QtAppStorage::copyWhole(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly)) return false;
    char buf[64 * 1024];
    for (qint64 n; (n = in.read(buf, sizeof buf)) > 0;) {
        if (out.write(buf, n) != n) {
            out.cancelWriting();
            return false;
        }
    }
    // The loop ends both at the end of the file (0) and on a read error (-1); only error() tells a
    // whole copy from a cut one.
    if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

bool QtAppStorage::writeFile(const std::string& path, const std::string& bytes) {
    return store::writeWholeFile(absolute(path).toStdString(), bytes);
}

bool QtAppStorage::deleteFile(const std::string& path) { return QFile::remove(absolute(path)); }

bool QtAppStorage::exists(const std::string& path) const { return QFileInfo::exists(absolute(path)); }
