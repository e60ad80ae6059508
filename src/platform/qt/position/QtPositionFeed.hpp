#pragma once
// An in-memory NMEA stream: bytes pushed in are read out by Qt's NMEA parser, which
// reads as soon as it hears readyRead (so a push is parsed before it returns).
#include <QByteArray>
#include <QIODevice>

class QtPositionFeed : public QIODevice {
public:
    QtPositionFeed();
    void push(const QByteArray& bytes);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return pending_.size() + QIODevice::bytesAvailable(); }
    bool canReadLine() const override { return pending_.contains('\n') || QIODevice::canReadLine(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray pending_;
};
