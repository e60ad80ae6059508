/*
 * Wires a socket or serial port to a QtNmeaStream, which turns its bytes into position updates.
 * The factories choose the device; start() creates the stream, listens for readyRead and only then
 * runs connect_, which the TCP feed sets. A serial port is already open by then, and one that
 * failed to open is stored as a null device.
 */
#include "platform/qt/position/QtNmeaReceiverSource.hpp"

#include <QSerialPort>
#include <QTcpSocket>

#include <cstdio>

#include "platform/qt/position/QtNmeaStream.hpp"

QtNmeaReceiverSource::QtNmeaReceiverSource(std::unique_ptr<QIODevice> device, std::function<void()> connect)
    : device_(std::move(device)), connect_(std::move(connect)) {}

QtNmeaReceiverSource::~QtNmeaReceiverSource() = default;

std::unique_ptr<QtNmeaReceiverSource> QtNmeaReceiverSource::tcp(const QString& host, quint16 port) {
    auto socket = std::make_unique<QTcpSocket>();
    QTcpSocket* s = socket.get();
    QObject::connect(s, &QAbstractSocket::errorOccurred, s, [s, host, port] {
        std::fprintf(stderr, "quentaro: NMEA feed %s:%u: %s\n", qPrintable(host), port, qPrintable(s->errorString()));
    });
    return std::unique_ptr<QtNmeaReceiverSource>(new QtNmeaReceiverSource(
        std::move(socket), [s, host, port] { s->connectToHost(host, port, QIODevice::ReadOnly); }));
}

std::unique_ptr<QtNmeaReceiverSource> QtNmeaReceiverSource::serial(const QString& device) {
    auto port = std::make_unique<QSerialPort>(device);
    port->setBaudRate(kSerialBaudRate);
    if (!port->open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "quentaro: serial GPS %s: %s\n", qPrintable(device), qPrintable(port->errorString()));
        return std::unique_ptr<QtNmeaReceiverSource>(new QtNmeaReceiverSource(nullptr, {}));
    }
    return std::unique_ptr<QtNmeaReceiverSource>(new QtNmeaReceiverSource(std::move(port), {}));
}

void QtNmeaReceiverSource::start(std::function<void(const rt::PositionUpdate&)> onUpdate) {
    // A repeated start() is ignored, so the first callback stays in force.
    if (!device_ || stream_) return;
    stream_ = std::make_unique<QtNmeaStream>(std::move(onUpdate));
    QIODevice* d = device_.get();
    QObject::connect(d, &QIODevice::readyRead, d, [this, d] { stream_->push(d->readAll()); });
    if (connect_) connect_();
    // A serial port may have received bytes between its opening and start(), before anything
    // listened for readyRead.
    if (d->bytesAvailable() > 0) stream_->push(d->readAll());
}
