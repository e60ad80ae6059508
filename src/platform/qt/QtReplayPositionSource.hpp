#pragma once
// Replays an NMEA log through Qt's NMEA parser, as a live receiver would deliver it:
// epoch by epoch (the sentences that share a time), in the recorded time divided by a
// speed factor, or all at once with runToEnd(). A log may join several recordings; where
// its time runs backwards a new recording begins and gets a fresh parser (the parser
// drops fixes older than the last one).
#include <QByteArray>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/Services.hpp"

class QNmeaPositionInfoSource;
class QtPositionFeed;

class QtReplayPositionSource : public rt::PositionSource {
public:
    // `speed`: 1 plays in recorded time, 10 ten times faster; must be above 0.
    QtReplayPositionSource(QByteArray log, double speed);
    ~QtReplayPositionSource() override;

    // Null with `error` set when the file cannot be read or the speed is not above 0.
    static std::unique_ptr<QtReplayPositionSource> fromFile(const QString& path, double speed, QString* error);

    bool available() const override { return true; }
    void setUpdateInterval(int) override {}  // the log keeps its own rate
    void start(std::function<void(const rt::PositionUpdate&)> onUpdate) override;

    // Feeds the rest of the log now, without waiting; every fix is delivered before it
    // returns. start() must have been called.
    void runToEnd();
    bool finished() const { return next_ >= epochs_.size() && !parser_; }
    std::size_t epochCount() const { return epochs_.size(); }

private:
    struct Epoch {
        QByteArray text;
        std::optional<double> time;  // seconds of the day
        QByteArray date;             // "dd,mm,yyyy", the latest in the epoch
        bool newRecording = false;
        int delayMs = 0;             // after the epoch before
    };
    void split(const QByteArray& log);
    void feedNext();
    void feed(const Epoch& e);
    void openParser();
    void closeParser();

    double speed_;
    std::vector<Epoch> epochs_;
    std::size_t next_ = 0;
    std::function<void(const rt::PositionUpdate&)> onUpdate_;
    std::unique_ptr<QtPositionFeed> feed_;
    std::unique_ptr<QNmeaPositionInfoSource> parser_;
    QTimer timer_;
    std::optional<double> lastTime_;
    QByteArray lastDate_;  // "dd,mm,yyyy" of the latest sentence that had one
};
