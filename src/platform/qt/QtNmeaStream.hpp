#pragma once
// A receiver's NMEA byte stream on its way into the meter: split into lines, read by
// Qt's NMEA parser (QtNmeaParser), every fix through QtPositionFix to `onUpdate`.
//
// Qt's parser hands over only fixes newer than the last one it handed over, so a single
// sentence with a wrong date (a year "80" read as 2080) would silence it for good, and
// so would a log that joins several recordings. Where the stream's time runs backwards
// (date and time of day; past midnight counts as the next day), the stream goes on with
// a fresh parser.
#include <QByteArray>

#include <functional>
#include <memory>
#include <optional>

#include "runtime/Services.hpp"

class QtNmeaParser;
class QtPositionFeed;

class QtNmeaStream {
public:
    static constexpr qsizetype kMaxLine = 1000;  // longer lines are no NMEA and are dropped

    explicit QtNmeaStream(std::function<void(const rt::PositionUpdate&)> onUpdate);
    ~QtNmeaStream();

    // Bytes in any chunks; each complete line is parsed before push returns.
    void push(const QByteArray& bytes);
    // Hands over the fix the parser still holds (it waits for a later time to see that an
    // epoch is complete), as at the end of a log.
    void finish();

private:
    struct Moment {
        qint64 day;    // Julian day, or days since the start while the stream has shown no date
        bool dated;
        double time;   // seconds of the day
        double seconds() const { return static_cast<double>(day) * 86400 + time; }
    };
    void line(const QByteArray& text);
    void openParser();
    void closeParser();

    std::function<void(const rt::PositionUpdate&)> onUpdate_;
    std::unique_ptr<QtPositionFeed> feed_;
    std::unique_ptr<QtNmeaParser> parser_;
    QByteArray partial_;             // an incomplete last line
    bool overlong_ = false;          // the line being read is too long and is dropped
    std::optional<Moment> latest_;   // of the current parser
};
