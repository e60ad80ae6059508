#include "platform/qt/position/QtReplayPositionSource.hpp"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <optional>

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
    QObject::connect(&timer_, &QTimer::timeout, [this] { onTimer(); });
    split(log);
}

void QtReplayPositionSource::onTimer() {
    if (waitingMs_ > 0)
        wait(waitingMs_);
    else
        feedNext();
}

bool QtReplayPositionSource::skipWait() {
    if (!timer_.isActive()) return false;
    timer_.stop();
    onTimer();
    return true;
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

// Line by line, each a view into the log. Only lines that begin with "$" can be sentences
// (the parser reads no other): the rest are dropped here, so that a log of blank lines or
// noise costs neither memory nor time later.
void QtReplayPositionSource::split(const QByteArray& log) {
    epochs_.emplace_back();
    // From one "$" to the next: what lies between is never looked at twice.
    for (qsizetype dollar = log.indexOf('$'); dollar >= 0;) {
        const qsizetype begin = log.lastIndexOf('\n', dollar) + 1;
        qsizetype nl = log.indexOf('\n', dollar);
        if (nl < 0) nl = log.size();
        const QByteArray line = QByteArray::fromRawData(log.constData() + begin, nl - begin);
        dollar = nl < log.size() ? log.indexOf('$', nl + 1) : -1;
        if (!line.left(line.indexOf('$')).trimmed().isEmpty()) continue;
        const std::optional<double> t = NmeaSentence(line).time();
        if (t && epochs_.back().time != kNoTime && epochs_.back().time != *t)
            epochs_.push_back({sentences_.size(), *t});
        if (t && epochs_.back().time == kNoTime) epochs_.back().time = *t;
        sentences_ += line;
        sentences_ += '\n';
    }
}

std::int64_t QtReplayPositionSource::delayBefore(std::size_t i) const {
    if (epochs_.at(i).time == kNoTime || i == 0) return 0;
    double dt = epochs_[i].time - epochs_[i - 1].time;
    if (dt < -kDay / 2) dt += kDay;  // past midnight
    return std::llround((dt < 0 ? 1.0 : dt) * 1000 / speed_);
}

QByteArray QtReplayPositionSource::text(std::size_t epoch) const {
    const qsizetype begin = epochs_[epoch].begin;
    const qsizetype end = epoch + 1 < epochs_.size() ? epochs_[epoch + 1].begin : sentences_.size();
    return QByteArray::fromRawData(sentences_.constData() + begin, end - begin);
}

void QtReplayPositionSource::start(std::function<void(const rt::PositionUpdate&)> onUpdate) {
    onUpdate_ = std::move(onUpdate);
    stream_ = std::make_unique<QtNmeaStream>([this](const rt::PositionUpdate& u) { deliver(u); });
    timer_.start(0);
}

void QtReplayPositionSource::deliver(rt::PositionUpdate u) {
    if (!first_) first_ = u;
    last_ = u;
    u.latitude += shiftLat_;
    u.longitude = std::remainder(u.longitude + shiftLon_, 360.0);
    u.timestamp.ms += shiftMs_;
    onUpdate_(u);
}

void QtReplayPositionSource::nextRound() {
    stream_->finish();  // the round's last fix is delivered before the shift changes
    if (first_ && last_) {
        shiftLat_ += last_->latitude - first_->latitude;
        shiftLon_ += last_->longitude - first_->longitude;
        shiftMs_ += last_->timestamp.ms - first_->timestamp.ms + 1000;
        // Far from the poles, so that a moved fix stays a valid place: after that many
        // rounds, the next one starts over where the log does.
        if (std::fabs(first_->latitude + shiftLat_) > 80) shiftLat_ = shiftLon_ = 0;
    }
    first_.reset();
    last_.reset();
    stream_ = std::make_unique<QtNmeaStream>([this](const rt::PositionUpdate& u) { deliver(u); });
    next_ = 0;
    wait(std::llround(1000 / speed_));
}

void QtReplayPositionSource::runToEnd() {
    timer_.stop();
    waitingMs_ = 0;
    while (stream_ && next_ < epochs_.size()) stream_->push(text(next_++));
    end();
}

void QtReplayPositionSource::wait(std::int64_t ms) {
    const std::int64_t now = std::min(ms, kLongestTimerMs);
    waitingMs_ = ms - now;
    waitedMs_ += now;
    timer_.start(static_cast<int>(now));
}

void QtReplayPositionSource::feedNext() {
    if (!stream_ || next_ >= epochs_.size()) return;
    stream_->push(text(next_++));
    stream_->endEpoch();  // a log's epoch is whole
    if (next_ < epochs_.size())
        wait(delayBefore(next_));
    else if (repeating_)
        nextRound();
    else
        end();
}

void QtReplayPositionSource::end() {
    if (stream_) stream_->finish();
    stream_.reset();
}
