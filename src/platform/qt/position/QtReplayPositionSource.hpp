#pragma once
// Replays an NMEA log as a live receiver would deliver it: epoch by epoch (the sentences
// that share a time), in the recorded time divided by a speed factor, or all at once with
// runToEnd(). The sentences go through QtNmeaStream, as a live receiver's do. Where the
// log's time runs backwards (a log that joins several recordings) the next epoch follows
// after one second of recorded time.
//
// A repeating replay (the bundled demo drive) starts over one second after its last
// epoch, as a drive that goes on: each round is moved to where the one before ended and
// its fixes' times follow on, so that the meter sees neither a jump nor time running back.
#include <QByteArray>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/Services.hpp"

class QtNmeaStream;

class QtReplayPositionSource : public rt::PositionSource {
public:
    static constexpr qint64 kMaxFileBytes = 64 << 20;  // a day at 1 Hz is about 30 MB

    // `speed`: 1 plays in recorded time, 10 ten times faster; must be above 0.
    QtReplayPositionSource(QByteArray log, double speed);
    ~QtReplayPositionSource() override;

    // Null with `error` set when the file is no regular file, is larger than
    // kMaxFileBytes or cannot be read, or the speed is not above 0.
    static std::unique_ptr<QtReplayPositionSource> fromFile(const QString& path, double speed, QString* error);

    bool available() const override { return true; }
    void setUpdateInterval(int) override {}  // the log keeps its own rate
    void start(std::function<void(const rt::PositionUpdate&)> onUpdate) override;

    void setRepeating(bool on) { repeating_ = on; }
    // Feeds the rest of the log now, without waiting, and ends the replay, also a
    // repeating one; every fix is delivered before it returns. start() must have been called.
    void runToEnd();
    bool finished() const { return next_ >= epochs_.size() && !stream_; }
    std::size_t epochCount() const { return epochs_.size(); }
    // Milliseconds before epoch `i` is fed, after the one before; exact, whatever its size.
    std::int64_t delayBefore(std::size_t i) const;
    // Does at once what the running wait does when it ends, for a caller that keeps the
    // time itself; false when no wait runs (not started, or ended).
    bool skipWait();
    // The waits asked for since the start, in milliseconds.
    std::int64_t waitedMs() const { return waitedMs_; }

private:
    // One epoch's lines, from `begin` in sentences_ to the next epoch's begin; small, since
    // a log may hold one in every 17 bytes.
    struct Epoch {
        qsizetype begin = 0;
        double time = kNoTime;  // seconds of the day; every epoch but the first has one
    };
    static constexpr double kNoTime = -1;
    void split(const QByteArray& log);
    QByteArray text(std::size_t epoch) const;
    void wait(std::int64_t ms);
    void onTimer();
    void feedNext();
    void nextRound();
    void end();
    void deliver(rt::PositionUpdate u);

    double speed_;
    QByteArray sentences_;  // the log's lines that can be sentences, each ending in a newline
    std::vector<Epoch> epochs_;
    std::size_t next_ = 0;
    std::int64_t waitingMs_ = 0;  // of the current delay, still to wait after the timer
    std::int64_t waitedMs_ = 0;
    std::unique_ptr<QtNmeaStream> stream_;
    QTimer timer_;
    std::function<void(const rt::PositionUpdate&)> onUpdate_;
    bool repeating_ = false;
    // Of the round running: its first and last fix as the log has them, and how far its
    // fixes are moved in place and time.
    std::optional<rt::PositionUpdate> first_, last_;
    double shiftLat_ = 0, shiftLon_ = 0;
    std::int64_t shiftMs_ = 0;
};
