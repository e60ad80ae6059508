/*
 * Cuts an NMEA log into epochs on construction and plays them into Qt's parser, which reports the
 * fixes to the callback. start() opens a parser and sets a single-shot timer; each timeout feeds
 * one epoch and sets the timer for the next. runToEnd() replaces the timer with a loop. Both ways
 * move the same next_ index, so they can follow one another without feeding an epoch twice, and
 * both finish in closeParser(), which brings out the last fix.
 */
#include "platform/qt/QtReplayPositionSource.hpp"

#include <QFile>
#include <QNmeaPositionInfoSource>

#include <cmath>

#include "platform/qt/QtGeoPositionSource.hpp"
#include "platform/qt/QtPositionFeed.hpp"
#include "platform/qt/QtPositionFix.hpp"

namespace {
constexpr double kDay = 86400;

// "hhmmss[.ss]" to seconds of the day.
std::optional<double> timeOfDay(const QByteArray& f) {
    // "123519" gives 12 * 3600 + 35 * 60 + 19 = 45319. Seconds up to just below 61 pass, which
    // lets a leap second through.
    if (f.size() < 6) return std::nullopt;
    bool ok1 = false, ok2 = false, ok3 = false;
    const int h = f.left(2).toInt(&ok1), m = f.mid(2, 2).toInt(&ok2);
    const double s = f.mid(4).toDouble(&ok3);
    if (!ok1 || !ok2 || !ok3 || h > 23 || m > 59 || s >= 61) return std::nullopt;
    return h * 3600 + m * 60 + s;
}

// The fields of an NMEA sentence ("GPRMC", "123519", ...), empty for other lines.
QList<QByteArray> sentenceFields(const QByteArray& line) {
    const QByteArray t = line.trimmed();
    if (!t.startsWith('$')) return {};
    const qsizetype star = t.indexOf('*');
    // Takes what lies between '$' and '*', or the rest of the line when there is no '*'. The
    // checksum is not compared here. split() gives at least one field, so fields[0] exists.
    QList<QByteArray> fields = t.mid(1, star < 0 ? -1 : star - 1).split(',');
    // Two characters of talker and three of type; the functions below rely on this when they cut
    // the type out with mid(2).
    if (fields[0].size() != 5) return {};
    return fields;
}

// The time field of a sentence that has one, whatever its talker.
std::optional<double> sentenceTime(const QList<QByteArray>& f) {
    if (f.isEmpty()) return std::nullopt;
    const QByteArray type = f[0].mid(2);
    if (type == "RMC" || type == "GGA" || type == "ZDA" || type == "GNS" || type == "GST")
        return f.size() > 1 ? timeOfDay(f[1]) : std::nullopt;
    if (type == "GLL") return f.size() > 5 ? timeOfDay(f[5]) : std::nullopt;
    return std::nullopt;
}

// "dd,mm,yyyy" from an RMC or ZDA sentence, empty when it has none.
QByteArray sentenceDate(const QList<QByteArray>& f) {
    if (f.isEmpty()) return {};
    const QByteArray type = f[0].mid(2);
    // The date of an RMC sentence is ddmmyy and its year is taken as 20yy: "150624" becomes
    // "15,06,2024", the field order of a ZDA sentence.
    if (type == "RMC" && f.size() > 9 && f[9].size() == 6) return f[9].left(2) + "," + f[9].mid(2, 2) + ",20" + f[9].mid(4, 2);
    if (type == "ZDA" && f.size() > 4 && !f[2].isEmpty() && !f[3].isEmpty() && f[4].size() == 4)
        return f[2] + "," + f[3] + "," + f[4];
    return {};
}

QByteArray withChecksum(const QByteArray& body) {
    char sum = 0;
    for (char c : body) sum ^= c;
    // The cast keeps a byte above 127 from widening to a negative number, and the padding makes
    // 0xA come out as "0A".
    return "$" + body + "*" + QByteArray::number(static_cast<unsigned char>(sum), 16).rightJustified(2, '0').toUpper() +
           "\r\n";
}
}  // namespace

QtReplayPositionSource::QtReplayPositionSource(QByteArray log, double speed) : speed_(speed) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { feedNext(); });
    split(log);
}

// Defined here because the unique_ptr members need the complete types of the feed and the parser.
QtReplayPositionSource::~QtReplayPositionSource() = default;

std::unique_ptr<QtReplayPositionSource> QtReplayPositionSource::fromFile(const QString& path, double speed,
                                                                        QString* error) {
    // Written as !(speed > 0) so that NaN is refused too. split() divides by the speed without a
    // further check.
    if (!(speed > 0) || !std::isfinite(speed)) {
        if (error) *error = QStringLiteral("replay speed must be a number above 0");
        return nullptr;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("cannot read %1: %2").arg(path, f.errorString());
        return nullptr;
    }
    return std::make_unique<QtReplayPositionSource>(f.readAll(), speed);
}

void QtReplayPositionSource::split(const QByteArray& log) {
    // The first epoch exists from the start and collects the lines before the first time.
    // Sentences without a time stay with the epoch that is open.
    epochs_.emplace_back();
    for (const QByteArray& line : log.split('\n')) {
        const QList<QByteArray> fields = sentenceFields(line);
        const std::optional<double> t = sentenceTime(fields);
        if (t && epochs_.back().time && *epochs_.back().time != *t) {
            double dt = *t - *epochs_.back().time;
            // From 86399 to 1 the difference is -86398, which becomes 2 seconds. A step back of
            // half a day or less stays negative and starts a new recording.
            if (dt < -kDay / 2) dt += kDay;  // past midnight
            Epoch e;
            e.newRecording = dt < 0;
            // Two recorded seconds at speed 10 make 200 ms. Between recordings the real gap is
            // unknown, so one second stands for it.
            e.delayMs = static_cast<int>(std::lround((e.newRecording ? 1.0 : dt) * 1000 / speed_));
            epochs_.push_back(std::move(e));
        }
        Epoch& cur = epochs_.back();
        if (t && !cur.time) cur.time = t;
        if (QByteArray date = sentenceDate(fields); !date.isEmpty()) cur.date = date;
        cur.text += line + '\n';
    }
}

void QtReplayPositionSource::start(std::function<void(const rt::PositionUpdate&)> onUpdate) {
    onUpdate_ = std::move(onUpdate);
    openParser();
    // The first epoch is fed from the event loop, after start() has returned.
    timer_.start(0);
}

void QtReplayPositionSource::runToEnd() {
    // A timeout still waiting would otherwise call feedNext() after the log is done.
    timer_.stop();
    while (next_ < epochs_.size()) feed(epochs_[next_++]);
    closeParser();
}

void QtReplayPositionSource::feedNext() {
    if (next_ >= epochs_.size()) return;
    feed(epochs_[next_++]);
    if (next_ < epochs_.size()) timer_.start(epochs_[next_].delayMs);
    else closeParser();
}

void QtReplayPositionSource::feed(const Epoch& e) {
    if (e.newRecording) {
        // Closing comes first because it needs lastTime_ of the old recording, which openParser()
        // clears.
        closeParser();
        openParser();
    }
    if (!e.date.isEmpty()) lastDate_ = e.date;
    if (e.time) lastTime_ = e.time;
    if (parser_) feed_->push(e.text);
}

void QtReplayPositionSource::openParser() {
    if (!onUpdate_) return;
    feed_ = std::make_unique<QtPositionFeed>();
    // RealTimeMode passes fixes on as their data arrives; the pace is set by the timer here.
    parser_ = std::make_unique<QNmeaPositionInfoSource>(QNmeaPositionInfoSource::RealTimeMode);
    QtGeoPositionSource::useHdopAccuracy(*parser_);
    parser_->setDevice(feed_.get());
    // The parser is also the context object, so the connection ends with it. It is made before
    // startUpdates() so that no fix is missed.
    QObject::connect(parser_.get(), &QGeoPositionInfoSource::positionUpdated, parser_.get(),
                     [this](const QGeoPositionInfo& info) {
                         if (auto u = QtPositionFix::toUpdate(info)) onUpdate_(*u);
                     });
    parser_->startUpdates();
    lastTime_.reset();
}

void QtReplayPositionSource::closeParser() {
    if (!parser_) return;
    // The parser hands a fix over when it sees a later time; a closing time sentence one
    // second on brings out the last one.
    if (lastTime_) {
        // A last time of 45319.5 closes with 123520.00, still later although the fraction is cut;
        // 86399 wraps to 000000.00.
        const double t = std::fmod(*lastTime_ + 1, kDay);
        const int whole = static_cast<int>(t);
        const QByteArray hms = QByteArray::number(whole / 3600).rightJustified(2, '0') +
                               QByteArray::number(whole / 60 % 60).rightJustified(2, '0') +
                               QByteArray::number(whole % 60).rightJustified(2, '0') + ".00";
        // Without a known date, ",," fills the day, month and year with three empty fields.
        feed_->push(withChecksum("GPZDA," + hms + "," + (lastDate_.isEmpty() ? QByteArray(",,") : lastDate_) + ",00,00"));
    }
    // The parser reads from feed_ through a plain pointer, so it must go first.
    parser_.reset();
    feed_.reset();
}
