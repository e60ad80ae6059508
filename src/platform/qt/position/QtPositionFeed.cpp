/*
 * Queues pushed bytes for a reader; what one read leaves stays for the next.
 */
#include "platform/qt/position/QtPositionFeed.hpp"

#include <cstring>

QtPositionFeed::QtPositionFeed() { open(QIODevice::ReadOnly); }

void QtPositionFeed::push(const QByteArray& bytes) {
    pending_ += bytes;
    emit readyRead();
}

qint64 QtPositionFeed::readData(char* data, qint64 maxSize) {
    // An empty queue gives 0, not an error.
    const qint64 n = std::min<qint64>(maxSize, pending_.size());
    std::memcpy(data, pending_.constData(), static_cast<size_t>(n));
    pending_.remove(0, n);
    return n;
}
