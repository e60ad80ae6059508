#pragma once
// The meter's position sensor on top of a Qt position source: the system's default
// source, or an NMEA receiver on a serial line or a TCP feed (through Qt's NMEA plugin).
// Every fix passes QtPositionFix on its way to the engine.
#include <QString>

#include <functional>
#include <memory>

#include "runtime/Services.hpp"

class QGeoPositionInfoSource;

class QtGeoPositionSource : public rt::PositionSource {
public:
    // Metres of accuracy per unit of HDOP for NMEA receivers, which report only HDOP.
    static constexpr double kMetresPerHdop = 5;

    // `source` may be null: then the sensor is not available. An NMEA receiver sends
    // at its own rate, faster than the meter asks for, so `followInterval` is off for it
    // (the NMEA parser would otherwise hold fixes back to the interval).
    QtGeoPositionSource(std::unique_ptr<QGeoPositionInfoSource> source, bool followInterval);
    ~QtGeoPositionSource() override;

    static std::unique_ptr<QtGeoPositionSource> systemDefault();
    static std::unique_ptr<QtGeoPositionSource> nmeaTcp(const QString& host, quint16 port);
    static std::unique_ptr<QtGeoPositionSource> nmeaSerial(const QString& device);
    // Sets the HDOP scale on an NMEA source (nothing for other sources).
    static void useHdopAccuracy(QGeoPositionInfoSource& source);

    bool available() const override { return source_ != nullptr; }
    void setUpdateInterval(int ms) override;
    void start(std::function<void(const rt::PositionUpdate&)> onUpdate) override;

private:
    static std::unique_ptr<QtGeoPositionSource> nmeaPlugin(const QString& nmeaSource);
    std::unique_ptr<QGeoPositionInfoSource> source_;
    bool followInterval_;
};
