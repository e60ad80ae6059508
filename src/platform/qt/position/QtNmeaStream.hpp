#pragma once
// A receiver's NMEA byte stream on its way into the meter: split into lines, read by
// Qt's NMEA parser (QtNmeaParser), every fix through QtPositionFix to `onUpdate`.
//
// Qt's parser hands over only fixes newer than the last one it handed over, so a single
// sentence with a wrong date (a year "80" read as 2080) would silence it for good, and
// so would a log that joins several recordings. Where the stream's time runs backwards
// (date and time of day; past midnight counts as the next day), the stream goes on with
// a fresh parser.
//
// Qt's parser also takes an epoch as complete 20 ms after its last sentence, while a
// receiver on a serial line at 4800 or 9600 baud needs 70 to 150 ms for each sentence: it
// would hand over the epoch's first sentence alone (RMC without GGA's accuracy and fix
// quality), and drop the rest. So the stream gathers each epoch's lines and hands them to
// the parser together, once a sentence of another time arrives, the stream has been quiet
// for kQuietMs, the epoch's lines reach kMaxEpoch bytes, or the source says the epoch is
// whole (a log's). Handed whole epochs, the parser passes each fix on at once instead of
// waiting its 20 ms for more: every wait is a wakeup of its own.
//
// Qt's parser dates a fix only from a sentence with a date (RMC, ZDA) and hands over none
// without, so a receiver of GGA or GLL alone would deliver nothing: an epoch without a
// date gets the device's (the day that puts the epoch nearest to the device's time).
#include <QByteArray>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

#include "runtime/Services.hpp"

class QtNmeaParser;
class QtPositionFeed;

class QtNmeaStream {
public:
    static constexpr qsizetype kMaxLine = 1000;  // longer lines are no NMEA and are dropped
    static constexpr int kQuietMs = 200;
    static constexpr qsizetype kMaxEpoch = 64 * 1024;

    explicit QtNmeaStream(std::function<void(const rt::PositionUpdate&)> onUpdate);
    ~QtNmeaStream();

    // Bytes in any chunks; each complete line is parsed before push returns.
    void push(const QByteArray& bytes);
    // What was pushed so far ends an epoch: it goes to the parser now, not after kQuietMs.
    void endEpoch();
    // Hands over the fix the parser still holds (it waits for a later time to see that an
    // epoch is complete), as at the end of a log.
    void finish();

private:
    struct Moment {
        qint64 day;  // Julian day, or days since the start while the stream has shown no date
        bool dated;
        double time;  // seconds of the day
        double seconds() const { return static_cast<double>(day) * 86400 + time; }
    };
    void line(const QByteArray& text);
    void release();  // the gathered epoch to the parser
    void openParser();
    void closeParser();

    std::function<void(const rt::PositionUpdate&)> onUpdate_;
    std::unique_ptr<QtPositionFeed> feed_;
    std::unique_ptr<QtNmeaParser> parser_;
    QByteArray partial_;            // an incomplete last line
    bool overlong_ = false;         // the line being read is too long and is dropped
    std::optional<Moment> latest_;  // of the current parser
    bool deviceDates_ = false;      // the current parser has dated epochs with the device's date
    QByteArray epoch_;              // lines of the epoch being gathered
    std::optional<double> epochTime_;
    QTimer quiet_;
};
