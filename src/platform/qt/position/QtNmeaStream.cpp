/*
 * Cuts bytes into lines, gathers an epoch's lines in epoch_ and releases them as one block into
 * feed_, which parser_ reads. line() follows the stream's time in latest_ and swaps parser and
 * feed when that time runs backwards or a receiver's date follows the device's. The old pair is
 * closed before a new one opens, because flushing its last fix still needs its feed.
 */
#include "platform/qt/position/QtNmeaStream.hpp"

#include <QDate>
#include <QDateTime>

#include <cmath>
#include <utility>

#include "platform/qt/position/NmeaSentence.hpp"
#include "platform/qt/position/QtNmeaParser.hpp"
#include "platform/qt/position/QtPositionFeed.hpp"
#include "platform/qt/position/QtPositionFix.hpp"
#include "runtime/Date.hpp"

namespace {
constexpr double kDay = 86400;

// Fractions are cut off: 3725.9 gives "010205.00".
QByteArray hhmmss(double secondsOfDay) {
    const int whole = static_cast<int>(secondsOfDay);
    return QByteArray::number(whole / 3600).rightJustified(2, '0') +
           QByteArray::number(whole / 60 % 60).rightJustified(2, '0') +
           QByteArray::number(whole % 60).rightJustified(2, '0') + ".00";
}

// The device's UTC date for a time of day: the day that puts it nearest to now.
QDate deviceDate(double secondsOfDay) {
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(rt::dateSource().now().ms, Qt::UTC);
    // With the device at 00:00:10 and a sentence at 23:59:58, the difference is 86388 s, more than
    // half a day, so yesterday's date is taken.
    const double diff = secondsOfDay - now.time().msecsSinceStartOfDay() / 1000.0;
    return now.date().addDays(diff > kDay / 2 ? -1 : diff < -kDay / 2 ? 1 : 0);
}

QByteArray withChecksum(const QByteArray& body) {
    // The checksum is the XOR of the characters between "$" and "*", in two hex digits; the
    // unsigned cast keeps a negative char from printing as a negative number.
    char sum = 0;
    for (char c : body) sum ^= c;
    return "$" + body + "*" + QByteArray::number(static_cast<unsigned char>(sum), 16).rightJustified(2, '0').toUpper() +
           "\r\n";
}
}  // namespace

QtNmeaStream::QtNmeaStream(std::function<void(const rt::PositionUpdate&)> onUpdate) : onUpdate_(std::move(onUpdate)) {
    // Read by Qt's parser as it is made: a negative delay hands each fix on at once.
    if (!qEnvironmentVariableIsSet("QT_NMEA_PUSH_DELAY")) qputenv("QT_NMEA_PUSH_DELAY", "-1");
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    QObject::connect(&quiet_, &QTimer::timeout, [this] { release(); });
    openParser();
}

QtNmeaStream::~QtNmeaStream() = default;

void QtNmeaStream::push(const QByteArray& bytes) {
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype nl = bytes.indexOf('\n', start);
        const qsizetype end = nl < 0 ? bytes.size() : nl + 1;
        // After a line passes kMaxLine, the rest up to its newline is skipped, so partial_ cannot
        // grow without end on a stream that has no newlines.
        if (!overlong_) partial_ += bytes.mid(start, end - start);
        if (partial_.size() > kMaxLine) {
            partial_.clear();
            overlong_ = true;
        }
        if (nl >= 0) {
            if (!overlong_) line(partial_);
            partial_.clear();
            overlong_ = false;
        }
        start = end;
    }
    // Each push restarts the timer, so it fires only after kQuietMs without a push.
    quiet_.start();
}

void QtNmeaStream::line(const QByteArray& text) {
    const NmeaSentence s(text);
    if (const std::optional<double> t = s.time()) {
        if (t != epochTime_) release();  // the epoch before is complete
        // A sentence without a date inherits the day and the dated flag of the one before; a line
        // without a time simply joins the current epoch.
        Moment m = latest_ ? Moment{latest_->day, latest_->dated, *t} : Moment{0, false, *t};
        if (const std::optional<QDate> d = s.date()) {
            m.day = d->toJulianDay();
            m.dated = true;
        } else if (latest_ && *t < latest_->time - kDay / 2) {
            // From 86399 to 0 the day goes up and time moves forward; from 50000 to 49990 the day
            // stays and the step counts as backwards.
            ++m.day;  // past midnight
        }
        // A receiver's own date after the device's may lie before it: a fresh parser takes
        // it, with the sentences of its epoch gathered so far.
        if (latest_ && (m.seconds() < latest_->seconds() || (m.dated && deviceDates_))) {
            // Taken out first, because closeParser() starts with release() and would give these
            // lines to the old parser.
            QByteArray gathered = std::exchange(epoch_, {});
            closeParser();
            openParser();
            epoch_ = std::move(gathered);
        }
        // Set after the swap, since openParser() clears latest_.
        latest_ = m;
        epochTime_ = t;
    }
    epoch_ += text;
    if (epoch_.size() >= kMaxEpoch) release();
}

void QtNmeaStream::endEpoch() {
    quiet_.stop();
    release();
}

void QtNmeaStream::release() {
    if (epoch_.isEmpty()) return;
    // An epoch without a date gets the device's, as the header says.
    if (latest_ && !latest_->dated) {
        deviceDates_ = true;
        // The date sentence goes in front so that the parser knows the date before it reads the
        // epoch's own lines.
        epoch_.prepend(withChecksum("GPZDA," + hhmmss(latest_->time) + "," +
                                    deviceDate(latest_->time).toString(QStringLiteral("dd,MM,yyyy")).toLatin1() +
                                    ",00,00"));
    }
    feed_->push(epoch_);
    epoch_.clear();
}

void QtNmeaStream::finish() {
    closeParser();
    openParser();
}

void QtNmeaStream::openParser() {
    feed_ = std::make_unique<QtPositionFeed>();
    parser_ = std::make_unique<QtNmeaParser>();
    parser_->setDevice(feed_.get());
    QtNmeaParser* parser = parser_.get();
    QObject::connect(parser, &QGeoPositionInfoSource::positionUpdated, parser,
                     [this, parser](const QGeoPositionInfo& info) {
                         if (!parser->reportedValid(info)) return;
                         if (auto u = QtPositionFix::toUpdate(info)) onUpdate_(*u);
                     });
    parser_->startUpdates();
    latest_.reset();
    deviceDates_ = false;
}

void QtNmeaStream::closeParser() {
    release();
    // A time sentence one second on brings out the fix the parser holds.
    if (latest_) {
        // From 86399.5 this gives 0.5, and the day below goes up by one.
        const double t = std::fmod(latest_->time + 1, kDay);
        const qint64 day = latest_->day + (t < latest_->time ? 1 : 0);
        const QByteArray hms = hhmmss(t);
        const QByteArray dmy = latest_->dated
                                   ? QDate::fromJulianDay(day).toString(QStringLiteral("dd,MM,yyyy")).toLatin1()
                                   : QByteArray(",,");
        feed_->push(withChecksum("GPZDA," + hms + "," + dmy + ",00,00"));
    }
    parser_.reset();
    feed_.reset();
}
