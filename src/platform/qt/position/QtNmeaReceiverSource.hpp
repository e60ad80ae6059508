#pragma once
// A live NMEA receiver as the meter's position sensor: a TCP feed (gpspipe -r behind a
// relay, a phone app that serves NMEA) or a GPS receiver on a serial line. Its bytes go
// through QtNmeaStream, the same path a replayed log takes.
#include <QString>

#include <functional>
#include <memory>

#include "runtime/Services.hpp"

class QIODevice;
class QtNmeaStream;

class QtNmeaReceiverSource : public rt::PositionSource {
public:
    static constexpr int kSerialBaudRate = 4800;  // the NMEA 0183 standard rate

    static std::unique_ptr<QtNmeaReceiverSource> tcp(const QString& host, quint16 port);
    static std::unique_ptr<QtNmeaReceiverSource> serial(const QString& device);
    ~QtNmeaReceiverSource() override;

    // A serial line that cannot be opened is no sensor; a TCP feed is one while it tries.
    bool available() const override { return device_ != nullptr; }
    // A receiver sends at its own rate.
    void setUpdateInterval(int) override {}
    void start(std::function<void(const rt::PositionUpdate&)> onUpdate) override;

private:
    explicit QtNmeaReceiverSource(std::unique_ptr<QIODevice> device, std::function<void()> connect);
    std::unique_ptr<QIODevice> device_;
    std::function<void()> connect_;  // opens the device, once start() listens
    std::unique_ptr<QtNmeaStream> stream_;
};
