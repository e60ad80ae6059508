#pragma once
// The meter's position sensor on top of a Qt position source: the system's default
// source (geoclue2 on a desktop). It reports only positions it has determined; every one
// passes QtPositionFix on its way to the engine. (NMEA receivers: QtNmeaReceiverSource.)
#include <QString>

#include <functional>
#include <memory>

#include "runtime/Services.hpp"

class QGeoPositionInfoSource;

class QtGeoPositionSource : public rt::PositionSource {
public:
    // `source` may be null: then the sensor is not available.
    explicit QtGeoPositionSource(std::unique_ptr<QGeoPositionInfoSource> source);
    ~QtGeoPositionSource() override;

    static std::unique_ptr<QtGeoPositionSource> systemDefault();

    bool available() const override { return source_ != nullptr; }
    void setUpdateInterval(int ms) override;
    void start(std::function<void(const rt::PositionUpdate&)> onUpdate) override;

private:
    std::unique_ptr<QGeoPositionInfoSource> source_;
};
