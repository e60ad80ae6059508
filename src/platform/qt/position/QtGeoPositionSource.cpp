/*
 * Hands the fixes of an owned Qt position source to the engine's callback; without a source,
 * setting the interval and starting do nothing.
 */
#include "platform/qt/position/QtGeoPositionSource.hpp"

#include <QGeoPositionInfoSource>

#include "platform/qt/position/QtPositionFix.hpp"

QtGeoPositionSource::QtGeoPositionSource(std::unique_ptr<QGeoPositionInfoSource> source) : source_(std::move(source)) {}

QtGeoPositionSource::~QtGeoPositionSource() = default;

std::unique_ptr<QtGeoPositionSource> QtGeoPositionSource::systemDefault() {
    // Qt returns null when it finds no source; the object then reports itself unavailable.
    return std::make_unique<QtGeoPositionSource>(
        std::unique_ptr<QGeoPositionInfoSource>(QGeoPositionInfoSource::createDefaultSource(nullptr)));
}

void QtGeoPositionSource::setUpdateInterval(int ms) {
    if (source_) source_->setUpdateInterval(ms);
}

void QtGeoPositionSource::start(std::function<void(const rt::PositionUpdate&)> onUpdate) {
    if (!source_) return;
    // Connected before startUpdates() so no early fix is lost; the connection ends with the
    // source.
    QObject::connect(source_.get(), &QGeoPositionInfoSource::positionUpdated, source_.get(),
                     [fn = std::move(onUpdate)](const QGeoPositionInfo& info) {
                         if (auto u = QtPositionFix::toUpdate(info)) fn(*u);
                     });
    source_->startUpdates();
}
