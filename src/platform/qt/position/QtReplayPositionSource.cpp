#include "platform/qt/position/QtReplayPositionSource.hpp"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "platform/qt/position/NmeaSentence.hpp"
#include "platform/qt/position/QtNmeaStream.hpp"

namespace {
constexpr double kDay = 86400;
constexpr std::int64_t kLongestTimerMs = 3600 * 1000;  // a longer delay is waited in parts

bool regularFile(const QFile& f) {
    struct stat st {};
    return fstat(f.handle(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

QtReplayPositionSource::QtReplayPositionSource(QByteArray log, double speed) : speed_(speed) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (waitingMs_ > 0)
            wait(waitingMs_);
        else
            feedNext();
    });
    split(log);
}

QtReplayPositionSource::~QtReplayPositionSource() = default;

std::unique_ptr<QtReplayPositionSource> QtReplayPositionSource::fromFile(const QString& path, double speed,
                                                                         QString* error) {
    auto fail = [&](const QString& why) -> std::unique_ptr<QtReplayPositionSource> {
        if (error) *error = why;
        return nullptr;
    };
    if (!(speed > 0) || !std::isfinite(speed)) return fail(QStringLiteral("replay speed must be a number above 0"));
    // A FIFO or a device would block the start or never end; it is not opened at all.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) return fail(QStringLiteral("cannot replay %1: not a regular file").arg(path));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot read %1: %2").arg(path, f.errorString()));
    if (!regularFile(f)) return fail(QStringLiteral("cannot replay %1: not a regular file").arg(path));
    QByteArray log = f.read(kMaxFileBytes + 1);
    if (log.size() > kMaxFileBytes)
        return fail(QStringLiteral("cannot replay %1: larger than %2 MiB").arg(path).arg(kMaxFileBytes >> 20));
    if (f.error() != QFileDevice::NoError) return fail(QStringLiteral("cannot read %1: %2").arg(path, f.errorString()));
    return std::make_unique<QtReplayPositionSource>(std::move(log), speed);
}

void QtReplayPositionSource::split(const QByteArray& log) {
    epochs_.emplace_back();
    for (const QByteArray& line : log.split('\n')) {
        const std::optional<double> t = NmeaSentence(line).time();
        if (t && epochs_.back().time && *epochs_.back().time != *t) {
            double dt = *t - *epochs_.back().time;
            if (dt < -kDay / 2) dt += kDay;  // past midnight
            Epoch e;
            e.delayMs = std::llround((dt < 0 ? 1.0 : dt) * 1000 / speed_);
            epochs_.push_back(std::move(e));
        }
        Epoch& cur = epochs_.back();
        if (t && !cur.time) cur.time = t;
        cur.text += line + '\n';
    }
}

void QtReplayPositionSource::start(std::function<void(const rt::PositionUpdate&)> onUpdate) {
    stream_ = std::make_unique<QtNmeaStream>(std::move(onUpdate));
    timer_.start(0);
}

void QtReplayPositionSource::runToEnd() {
    timer_.stop();
    waitingMs_ = 0;
    while (stream_ && next_ < epochs_.size()) stream_->push(epochs_[next_++].text);
    end();
}

void QtReplayPositionSource::wait(std::int64_t ms) {
    const std::int64_t now = std::min(ms, kLongestTimerMs);
    waitingMs_ = ms - now;
    timer_.start(static_cast<int>(now));
}

void QtReplayPositionSource::feedNext() {
    if (!stream_ || next_ >= epochs_.size()) return;
    stream_->push(epochs_[next_++].text);
    stream_->endEpoch();  // a log's epoch is whole
    if (next_ < epochs_.size())
        wait(epochs_[next_].delayMs);
    else
        end();
}

void QtReplayPositionSource::end() {
    if (stream_) stream_->finish();
    stream_.reset();
}
