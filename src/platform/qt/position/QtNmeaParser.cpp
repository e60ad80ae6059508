#include "platform/qt/position/QtNmeaParser.hpp"

#include <QtNumeric>

#include <algorithm>

#include "platform/qt/position/NmeaSentence.hpp"

namespace {
enum class Verdict { None, Valid, Invalid };

bool invalidMode(const QByteArray& mode) { return mode.size() == 1 && QByteArray("NEMS").contains(mode[0]); }

Verdict verdict(const NmeaSentence& s) {
    auto status = [&](int statusField, int modeField) {
        if (s.field(statusField).isEmpty()) return Verdict::None;
        return s.field(statusField) == "A" && !invalidMode(s.field(modeField)) ? Verdict::Valid : Verdict::Invalid;
    };
    if (s.type() == "RMC") return status(2, 12);
    if (s.type() == "GLL") return status(6, 7);
    if (s.type() == "GGA") {
        bool ok = false;
        const int quality = s.field(6).toInt(&ok);
        if (!ok) return Verdict::None;
        return quality >= 1 && quality <= 5 ? Verdict::Valid : Verdict::Invalid;
    }
    return Verdict::None;
}

constexpr std::size_t kRememberedEpochs = 8;
}  // namespace

QtNmeaParser::QtNmeaParser() : QNmeaPositionInfoSource(RealTimeMode) {
    // Qt's parser reports 2 x HDOP x the range error as the horizontal accuracy.
    setUserEquivalentRangeError(kMetresPerHdop / 2);
}

bool QtNmeaParser::reportedValid(const QGeoPositionInfo& fix) const {
    return std::find(invalidEpochs_.begin(), invalidEpochs_.end(), fix.timestamp().time()) == invalidEpochs_.end();
}

bool QtNmeaParser::parsePosInfoFromNmeaData(const char* data, int size, QGeoPositionInfo* posInfo, bool* hasFix) {
    if (!QNmeaPositionInfoSource::parsePosInfoFromNmeaData(data, size, posInfo, hasFix)) return false;
    const Verdict v = verdict(NmeaSentence(QByteArray::fromRawData(data, size)));
    // Qt takes an epoch as a fix when any of its sentences says so, GSA's "no fix" too.
    if (hasFix) *hasFix = v == Verdict::Valid;

    constexpr auto kAccuracy = QGeoPositionInfo::HorizontalAccuracy;
    if (posInfo->hasAttribute(kAccuracy) && posInfo->attribute(kAccuracy) == 0)
        posInfo->setAttribute(kAccuracy, qQNaN());  // an HDOP of 0 is no measurement
    const QTime t = posInfo->timestamp().time();
    if (t.isValid() && t != epoch_) {
        // The first sentence of an epoch: Qt would carry the accuracy of the epoch before
        // over to an epoch without GGA or GSA.
        epoch_ = t;
        if (!posInfo->hasAttribute(kAccuracy)) posInfo->setAttribute(kAccuracy, qQNaN());
    }
    if (v == Verdict::Invalid) {
        // Nothing of it reaches a fix: a sentence without a time would otherwise join the
        // epoch before. One with a time makes its epoch no fix.
        posInfo->setCoordinate(QGeoCoordinate());
        if (t.isValid() && std::find(invalidEpochs_.begin(), invalidEpochs_.end(), t) == invalidEpochs_.end()) {
            invalidEpochs_.push_back(t);
            if (invalidEpochs_.size() > kRememberedEpochs) invalidEpochs_.pop_front();
        }
    }
    return true;
}
