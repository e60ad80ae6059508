/*
 * Passes fixes from a Qt position source to the callback given to start(). The factory functions
 * differ in how they obtain the source and in whether it follows the requested interval. When Qt
 * offers none, source_ is null, available() is false, and setUpdateInterval() and start() do
 * nothing.
 */
#include "platform/qt/QtGeoPositionSource.hpp"

#include <QGeoPositionInfoSource>
#include <QNmeaPositionInfoSource>
#include <QVariantMap>

#include "platform/qt/QtPositionFix.hpp"

QtGeoPositionSource::QtGeoPositionSource(std::unique_ptr<QGeoPositionInfoSource> source, bool followInterval)
    : source_(std::move(source)), followInterval_(followInterval) {}

// Defined here, where QGeoPositionInfoSource is a complete type; unique_ptr could not delete it
// from the header.
QtGeoPositionSource::~QtGeoPositionSource() = default;

std::unique_ptr<QtGeoPositionSource> QtGeoPositionSource::systemDefault() {
    return std::make_unique<QtGeoPositionSource>(
        std::unique_ptr<QGeoPositionInfoSource>(QGeoPositionInfoSource::createDefaultSource(nullptr)), true);
}

std::unique_ptr<QtGeoPositionSource> QtGeoPositionSource::nmeaTcp(const QString& host, quint16 port) {
    return nmeaPlugin(QStringLiteral("socket://%1:%2").arg(host).arg(port));
}

std::unique_ptr<QtGeoPositionSource> QtGeoPositionSource::nmeaSerial(const QString& device) {
    return nmeaPlugin(QStringLiteral("serial:") + device);
}

std::unique_ptr<QtGeoPositionSource> QtGeoPositionSource::nmeaPlugin(const QString& nmeaSource) {
    const QVariantMap params{{QStringLiteral("nmea.source"), nmeaSource}};
    std::unique_ptr<QGeoPositionInfoSource> source(
        QGeoPositionInfoSource::createSource(QStringLiteral("nmea"), params, nullptr));
    if (source) useHdopAccuracy(*source);
    return std::make_unique<QtGeoPositionSource>(std::move(source), false);
}

// Halving the constant cancels Qt's factor of 2: an HDOP of 1.2 gives 2 x 1.2 x 2.5 = 6 m, which
// is 5 m per unit.
void QtGeoPositionSource::useHdopAccuracy(QGeoPositionInfoSource& source) {
    // Qt's NMEA parser reports 2 x HDOP x the range error as the horizontal accuracy.
    if (auto* nmea = qobject_cast<QNmeaPositionInfoSource*>(&source)) nmea->setUserEquivalentRangeError(kMetresPerHdop / 2);
}

void QtGeoPositionSource::setUpdateInterval(int ms) {
    if (source_ && followInterval_) source_->setUpdateInterval(ms);
}

void QtGeoPositionSource::start(std::function<void(const rt::PositionUpdate&)> onUpdate) {
    if (!source_) return;
    // Connected before updates start, so that no early fix is lost. A fix for which toUpdate()
    // returns nothing is dropped.
    QObject::connect(source_.get(), &QGeoPositionInfoSource::positionUpdated, source_.get(),
                     [fn = std::move(onUpdate)](const QGeoPositionInfo& info) {
                         if (auto u = QtPositionFix::toUpdate(info)) fn(*u);
                     });
    source_->startUpdates();
}
