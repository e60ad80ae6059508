/*
 * Checks one line of NMEA text and reads the time and date from it. The constructor assigns type_
 * and fields_ only after every check has passed, and time() and date() then pick their fields by
 * type_.
 */
#include "platform/qt/position/NmeaSentence.hpp"

namespace {
// "hhmmss[.ss]" to seconds of the day.
std::optional<double> timeOfDay(const QByteArray& f) {
    if (f.size() < 6) return std::nullopt;
    bool ok1 = false, ok2 = false, ok3 = false;
    const int h = f.left(2).toInt(&ok1), m = f.mid(2, 2).toInt(&ok2);
    const double s = f.mid(4).toDouble(&ok3);
    // Seconds may reach 60 for a leap second. The range is tested in negated form so that a NaN
    // fails too.
    if (!ok1 || !ok2 || !ok3 || h < 0 || h > 23 || m < 0 || m > 59 || !(s >= 0 && s < 61)) return std::nullopt;
    // For example, "123519.50" gives 43200 + 2100 + 19.5 = 45319.5.
    return h * 3600 + m * 60 + s;
}
}  // namespace

NmeaSentence::NmeaSentence(const QByteArray& line) {
    const QByteArray t = line.trimmed();
    if (!t.startsWith('$')) return;
    // As Qt's parser: without its checksum a line is no sentence. One that line noise has
    // changed must not move the stream's time either.
    const qsizetype star = t.indexOf('*');
    // Two checksum digits must follow the star.
    if (star < 0 || t.size() < star + 3) return;
    bool ok = false;
    const int sum = t.mid(star + 1, 2).toInt(&ok, 16);
    char x = 0;
    // The checksum is the XOR of the characters between '$' and '*', both excluded.
    for (qsizetype i = 1; i < star; ++i) x ^= t[i];
    if (!ok || sum != static_cast<unsigned char>(x)) return;
    QList<QByteArray> fields = t.mid(1, star - 1).split(',');
    // Two characters of talker and three of type: "GPRMC" becomes "RMC", so the same type is
    // recognised from different talkers.
    if (fields[0].size() != 5) return;
    type_ = fields[0].mid(2);
    fields_ = std::move(fields);
}

std::optional<double> NmeaSentence::time() const {
    if (type_ == "RMC" || type_ == "GGA" || type_ == "ZDA" || type_ == "GNS" || type_ == "GST")
        return timeOfDay(field(1));
    if (type_ == "GLL") return timeOfDay(field(5));
    return std::nullopt;
}

std::optional<QDate> NmeaSentence::date() const {
    QDate d;
    if (type_ == "RMC" && field(9).size() == 6) {
        const QByteArray f = field(9);
        // The field is ddmmyy with the year counted from 2000: "150624" becomes 15 June 2024.
        d = QDate(2000 + f.mid(4, 2).toInt(), f.mid(2, 2).toInt(), f.left(2).toInt());
    } else if (type_ == "ZDA" && field(4).size() == 4) {
        d = QDate(field(4).toInt(), field(3).toInt(), field(2).toInt());
    }
    // Text that is no number turns into 0, and QDate refuses a month or day of 0.
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}
