/*
 * Returns the id kept in a file, or makes a new one from 128 random bits and tries to keep it
 * there.
 */
#include "platform/qt/net/StoredId.hpp"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

QString StoredId::load(const QString& path) {
    static const QRegularExpression kId(QStringLiteral("^[0-9a-f]{32}$"));
    QFile in(path);
    if (in.open(QIODevice::ReadOnly)) {
        const QString kept = QString::fromLatin1(in.read(64)).trimmed();
        // Anything but 32 lowercase hex digits falls through and is replaced by a new id.
        if (kId.match(kept).hasMatch()) return kept;
    }
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    const QString id = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex());
    QFile out(path);
    // Access is narrowed before the id is written; if that fails, the file stays empty.
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        out.write(id.toLatin1());
    return id;
}
