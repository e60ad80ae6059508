// Real receiver logs and the demo drive through Qt's NMEA parser into the meter, and a
// live TCP feed.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTcpSocket>

#include <cmath>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "QtTestApp.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "platform/qt/position/QtNmeaReceiverSource.hpp"
#include "platform/qt/position/QtReplayPositionSource.hpp"

namespace {

const std::string kLogs = std::string(QUENTARO_TEST_DATA) + "/nmea/";
const std::string kDemo = std::string(QUENTARO_ASSET_DIR_FOR_TESTS) + "/demo/demo_drive";

class NmeaReplay : public ::testing::Test {
protected:
    void SetUp() override { AppVars::resetForTest(); }
    void TearDown() override { AppVars::resetForTest(); }

    // Every fix the source hands over goes to the meter; the fix's values must be sane.
    std::function<void(const rt::PositionUpdate&)> meter() {
        return [this](const rt::PositionUpdate& u) {
            ++fixes;
            EXPECT_TRUE(std::isfinite(u.latitude) && std::fabs(u.latitude) <= 90);
            EXPECT_TRUE(std::isfinite(u.longitude) && std::fabs(u.longitude) <= 180);
            EXPECT_TRUE(std::isnan(u.horizontalAccuracy) ||
                        (std::isfinite(u.horizontalAccuracy) && u.horizontalAccuracy >= 0));
            EXPECT_TRUE(std::isfinite(u.speed) && u.speed >= 0);
            AppVars::onGeoUpdate(u);
        };
    }
    std::unique_ptr<QtReplayPositionSource> open(const std::string& path, double speed = 1) {
        QString error;
        auto source = QtReplayPositionSource::fromFile(QString::fromStdString(path), speed, &error);
        EXPECT_TRUE(source) << error.toStdString();
        return source;
    }
    int fixes = 0;
};

// The references come from tools/nmea_reference.py over the receiver's valid fixes:
// the great-circle sum of their steps (noise and jumps included), and the integral of
// their speeds as the odometer counts it (from two fixes at 2 m/s until one below 1 m/s,
// the straight line over a gap of more than 2 s). A log that stands still adds nothing;
// one that moves is within 1 % (and a metre) of its counted integral.
TEST_F(NmeaReplay, EveryReceiverLogAgainstItsReference) {
    struct Case {
        const char* log;
        double haversineM, countedM;  // references
        double expectedM;             // NaN: the counted integral
    };
    const double counted = NAN;
    const Case cases[] = {
        // Standing, then 33 m at 16 m/s 1.9 km away: its six fixes are what the jump guard
        // needs to confirm the new place, so nothing of it counts.
        {"bt451.log", 41.9, 32.3, 0},
        {"bundg_zeus_9.log", 430.5, 426.2, counted},  // 1 to 3.4 m/s
        {"ch-4701.log", 9.0, 0, counted},
        {"haicom-305N.log", 153.7, 0, counted},  // walking speed, under 2 m/s twice in a row
        {"meinberg-gps164.log", 87.4, 0, counted},
        {"motorola-t805.log", 37.3, 0, counted},
        {"nl2008u.log", 694.5, 693.7, counted},  // 670 m of it a gap of 20 minutes
        {"nmea-rtk.log", 16.2, 0, counted},
        {"quectel-eg25-g.log", 701.9, 211.3, counted},  // positions scattered by 10 to 200 m
        {"quectel-l76k-nmea.log", 0.6, 0, counted},
        {"sirfstarv-nmea.log", 1.3, 0, counted},
        {"skytraq-dgps.log", 2.9, 0, counted},
        {"telit-he910.log", 9.2, 0, counted},
        {"ublox-8.log", 17.5, 0, counted},
        {"ublox-neo-m9n-nmea.log", 3.7, 0, counted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        AppVars::resetForTest();
        fixes = 0;
        auto source = open(kLogs + c.log);
        ASSERT_TRUE(source);
        source->start(meter());
        source->runToEnd();
        AppVars::closeTripDistance();  // the Stop press
        EXPECT_TRUE(source->finished());
        const double metres = AppVars::strecke * 1000;
        std::printf("%-24s %5d fixes %8.1f m (positions %7.1f m, speeds %7.1f m)\n", c.log, fixes, metres, c.haversineM,
                    c.countedM);
        EXPECT_GT(fixes, 0);
        const double expected = std::isnan(c.expectedM) ? c.countedM : c.expectedM;
        if (expected == 0)
            EXPECT_EQ(metres, 0);
        else
            EXPECT_NEAR(metres, expected, expected * 0.01 + 1);
    }
}

TEST_F(NmeaReplay, ALogOfSeveralRecordingsReplaysEachOfThem) {
    // bt451.log: standing at 15:25, then driving at 14:33 the same day.
    auto source = open(kLogs + "bt451.log");
    ASSERT_TRUE(source);
    source->start(meter());
    source->runToEnd();
    EXPECT_NEAR(AppVars::letztlat, 55.7802722, 1e-6);
    EXPECT_NEAR(AppVars::letztspeed, 16.6117, 1e-3);
}

TEST_F(NmeaReplay, DemoDriveOdometerAgainstItsTrueLength) {
    QFile lengthFile(QString::fromStdString(kDemo + ".length.txt"));
    ASSERT_TRUE(lengthFile.open(QIODevice::ReadOnly));
    const double trueKm = std::stod(lengthFile.readAll().toStdString()) / 1000;

    auto source = open(kDemo + ".nmea");
    ASSERT_TRUE(source);
    source->start(meter());
    source->runToEnd();
    const double errorPercent = (AppVars::strecke - trueKm) / trueKm * 100;
    std::printf("demo drive: %d fixes, odometer %.3f km, true %.3f km, error %+.2f %%\n", fixes, AppVars::strecke,
                trueKm, errorPercent);
    EXPECT_EQ(fixes, 390);  // one a second, the bad ones included
    // Through an accuracy spike, a 1.4 km jump and a lone zero speed at 50 km/h.
    EXPECT_LT(std::fabs(errorPercent), 0.5);
}

TEST_F(NmeaReplay, PacedReplayDeliversWhatTheFastOneDoes) {
    auto fast = open(kDemo + ".nmea");
    ASSERT_TRUE(fast);
    fast->start(meter());
    fast->runToEnd();
    const int all = fixes;
    const double km = AppVars::strecke;

    AppVars::resetForTest();
    fixes = 0;
    auto paced = open(kDemo + ".nmea", 2);
    ASSERT_TRUE(paced);
    paced->start(meter());
    EXPECT_EQ(fixes, 0);  // nothing before its first wait has ended
    // Each wait taken as done: the replay's own time, whatever the machine's load.
    while (paced->skipWait()) {}
    EXPECT_TRUE(paced->finished());
    EXPECT_EQ(fixes, all);
    EXPECT_DOUBLE_EQ(AppVars::strecke, km);
    EXPECT_EQ(paced->waitedMs(), 389'000 / 2);  // the drive's 389 s at twice their speed
}

// The demo drive goes on: the second round starts where the first ended, its times
// follow on, and the odometer counts it as it counted the first, with no jump between.
TEST_F(NmeaReplay, ARepeatingReplayDrivesOnFromWhereItsRoundEnded) {
    auto one = open(kDemo + ".nmea");
    ASSERT_TRUE(one);
    std::vector<rt::PositionUpdate> round;
    one->start([&](const rt::PositionUpdate& u) { round.push_back(u); });
    one->runToEnd();
    ASSERT_EQ(round.size(), 390u);

    auto paced = open(kDemo + ".nmea");
    ASSERT_TRUE(paced);
    paced->setRepeating(true);
    std::vector<rt::PositionUpdate> seen;
    auto toMeter = meter();
    paced->start([&](const rt::PositionUpdate& u) {
        seen.push_back(u);
        toMeter(u);
    });
    double kmAfterOne = 0;
    while (seen.size() < 2 * round.size() && paced->skipWait())
        if (seen.size() == round.size()) kmAfterOne = AppVars::strecke;
    ASSERT_EQ(seen.size(), 2 * round.size());
    EXPECT_FALSE(paced->finished());
    EXPECT_EQ(paced->waitedMs(), 2 * (389'000 + 1000));  // two rounds, each followed by a second before the next
    const rt::PositionUpdate& end = seen[round.size() - 1];
    const rt::PositionUpdate& next = seen[round.size()];
    EXPECT_NEAR(next.latitude, end.latitude, 1e-4);  // within about 10 m: no jump
    EXPECT_NEAR(next.longitude, end.longitude, 1e-4);
    EXPECT_EQ(next.timestamp.ms, end.timestamp.ms + 1000);
    for (std::size_t i = 1; i < 2 * round.size(); ++i) EXPECT_GT(seen[i].timestamp.ms, seen[i - 1].timestamp.ms) << i;
    // What the first round left short of one 50 m step counts in the second; a jump back
    // to the log's start would add 0.67 km.
    EXPECT_NEAR(AppVars::strecke, 2 * kmAfterOne, 0.1);
}

TEST_F(NmeaReplay, BadFilesAndSpeedsAreRefused) {
    // Only a regular file of a sane size is read: a FIFO or a device would hang the start.
    QTemporaryDir dir;
    const QString fifo = dir.filePath("drive.fifo"), big = dir.filePath("big.nmea");
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(QtReplayPositionSource::kMaxFileBytes + 1));
    }
    struct Case {
        QString path;
        const char* why;
    };
    const Case files[] = {{"/nonexistent/drive.nmea", "No such file"},
                          {fifo, "not a regular file"},
                          {"/dev/zero", "not a regular file"},
                          {dir.path(), "not a regular file"},
                          {big, "larger than 64 MiB"}};
    for (const auto& c : files) {
        SCOPED_TRACE(c.path.toStdString());
        QString error;
        EXPECT_FALSE(QtReplayPositionSource::fromFile(c.path, 1, &error));
        EXPECT_TRUE(error.contains(c.path)) << error.toStdString();
        EXPECT_TRUE(error.contains(c.why)) << error.toStdString();
    }
    for (double speed : {0.0, -2.0, std::nan(""), HUGE_VAL}) {
        QString error;
        EXPECT_FALSE(QtReplayPositionSource::fromFile(QString::fromStdString(kDemo + ".nmea"), speed, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST_F(NmeaReplay, GarbageAndEmptyLogsDeliverNothing) {
    for (QByteArray log : {QByteArray(), QByteArray("\x00\xff$GPRMC,,,*00\r\n$$$\n,,,,\n", 22),
                           QByteArray("$GPGGA,120000.00,9999.0,N,00000.0,E,1,05,1.0,1,M,1,M,,*4B\r\n")}) {
        QtReplayPositionSource source(log, 1);
        source.start(meter());
        source.runToEnd();
        EXPECT_TRUE(source.finished());
    }
    EXPECT_EQ(fixes, 0);
}

// Lines that cannot be sentences (blank ones, noise) are skipped as the log is read: the
// drive is the same, and a log of 64 MiB of newlines costs no more than the file once more.
TEST_F(NmeaReplay, LinesThatAreNoSentencesCostNothing) {
    QFile demo(QString::fromStdString(kDemo + ".nmea"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    const QByteArray plain = demo.readAll();
    QByteArray padded;
    for (const QByteArray& line : plain.split('\n')) padded += "\n\n  \r\n# note\nnoise $GPRMC\n" + line + '\n';
    double km[2] = {};
    std::size_t epochs[2] = {};
    for (int i = 0; i < 2; ++i) {
        AppVars::resetForTest();
        QtReplayPositionSource source(i == 0 ? plain : padded, 1);
        epochs[i] = source.epochCount();
        source.start(meter());
        source.runToEnd();
        km[i] = AppVars::strecke;
    }
    EXPECT_GT(km[0], 1);
    EXPECT_DOUBLE_EQ(km[1], km[0]);
    EXPECT_EQ(epochs[1], epochs[0]);

    QTemporaryDir dir;
    const QString blank = dir.filePath("blank.nmea");
    {
        QFile f(blank);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(QByteArray(QtReplayPositionSource::kMaxFileBytes, '\n')),
                  QtReplayPositionSource::kMaxFileBytes);
    }
    // In a child that may map the file twice over and a little more.
    const pid_t child = ::fork();
    if (child == 0) {
        std::size_t pages = 0;
        if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%zu", &pages) != 1) ::_exit(3);
            std::fclose(f);
        }
        const rlim_t room = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) +
                            2 * QtReplayPositionSource::kMaxFileBytes + (32 << 20);
        const rlimit limit{room, room};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(4);
        try {
            auto source = QtReplayPositionSource::fromFile(blank, 1, nullptr);
            ::_exit(source && source->epochCount() == 1 ? 0 : 1);
        } catch (...) {
            ::_exit(2);  // out of memory
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(NmeaReplay, LiveTcpFeedReachesTheMeter) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QFile demo(QString::fromStdString(kDemo + ".nmea"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    const QByteArray first30s = demo.readAll().split('\n').mid(0, 2 + 2 * 30).join('\n') + '\n';
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* peer = server.nextPendingConnection();
        peer->write(first30s);
    });

    auto source = QtNmeaReceiverSource::tcp("127.0.0.1", server.serverPort());
    ASSERT_TRUE(source->available());
    std::vector<rt::PositionUpdate> got;
    source->start([&](const rt::PositionUpdate& u) { got.push_back(u); });
    ASSERT_TRUE(spinUntil([&] { return got.size() >= 29; }, 60000));  // a bound only: it waits for the fixes
    // 09:30:00, HDOP 0.91 at 5 m per unit of HDOP.
    EXPECT_NEAR(got[0].latitude, 52.520005, 1e-6);
    EXPECT_DOUBLE_EQ(got[0].horizontalAccuracy, 4.55);
    EXPECT_EQ(got[0].timestamp.ms, 1778751000000);
}

}  // namespace
