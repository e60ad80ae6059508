#pragma once
// One line of an NMEA stream, as far as the position backend reads it itself: the type,
// the fields, the time of day and the date. (Qt's NMEA parser reads the rest.)
#include <QByteArray>
#include <QDate>
#include <QList>

#include <optional>

class NmeaSentence {
public:
    // Lines that are no sentence ("# comment", binary packets, a wrong or missing
    // checksum) have an empty type.
    explicit NmeaSentence(const QByteArray& line);

    const QByteArray& type() const { return type_; }  // "RMC", "GGA", ... without the talker
    QByteArray field(int i) const { return i < fields_.size() ? fields_[i] : QByteArray(); }
    // Seconds of the day of a sentence that has a time (RMC, GGA, GLL, GNS, GST, ZDA).
    std::optional<double> time() const;
    // The date of an RMC ("ddmmyy", as 20yy) or ZDA sentence.
    std::optional<QDate> date() const;

private:
    QByteArray type_;
    QList<QByteArray> fields_;  // fields_[0] is the address, "GPRMC"
};
