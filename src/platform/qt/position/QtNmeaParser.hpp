#pragma once
// Qt's NMEA parser (real-time mode), with what a receiver says about its own fixes:
//  - An epoch (the sentences that share a time) is a fix only when one of its position
//    sentences reports a valid fix and none reports an invalid one: RMC status A, GGA
//    fix quality 1 to 5 (GPS, differential, PPS, RTK, float RTK), GLL status A; an RMC
//    or GLL mode indicator N, E, M or S (no fix, estimated, manual, simulator) and GGA
//    quality 0, 6, 7 or 8 (no fix, estimated, manual, simulator) make the epoch invalid.
//    GSA, VTG and ZDA decide nothing.
//  - Accuracy: kMetresPerHdop metres per unit of the epoch's own HDOP (GGA or GSA); an
//    epoch without one, or with an HDOP of 0, has an unknown accuracy, never the epoch
//    before's.
#include <QNmeaPositionInfoSource>
#include <QTime>

#include <deque>

class QtNmeaParser : public QNmeaPositionInfoSource {
public:
    static constexpr double kMetresPerHdop = 5;

    QtNmeaParser();
    // Whether the epoch of a fix this parser handed over was reported valid.
    bool reportedValid(const QGeoPositionInfo& fix) const;

protected:
    bool parsePosInfoFromNmeaData(const char* data, int size, QGeoPositionInfo* posInfo, bool* hasFix) override;

private:
    QTime epoch_;                      // time of the epoch being read
    std::deque<QTime> invalidEpochs_;  // the latest few
};
