// What real receivers do to the meter, each in a small hand-written NMEA log replayed
// through Qt's NMEA parser into the engine: gaps and placeholder fixes, hard stops,
// fixes the receiver itself calls invalid, a wrong date, epochs without GGA, tariff
// values that are no numbers. The live TCP path gets the wrong date too.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <numbers>
#include <string>
#include <vector>

#include "QtTestApp.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "platform/qt/position/QtNmeaReceiverSource.hpp"
#include "platform/qt/position/QtPositionChoice.hpp"
#include "platform/qt/position/QtReplayPositionSource.hpp"
#include "support/Fakes.hpp"
#include "support/VirtualTime.hpp"

namespace {

QByteArray sentence(const std::string& body) {
    char sum = 0;
    for (char c : body) sum ^= c;
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", static_cast<unsigned char>(sum));
    return QByteArray::fromStdString("$" + body + tail);
}

// One epoch of a receiver at `east` metres from 52.52 N 13.405 E, `t` seconds after
// 09:30:00 on 14 May 2026, as RMC and GGA (and GLL where asked).
struct Epoch {
    Epoch(double time, double metresEast, double speedKnots = 27.2) : t(time), east(metresEast), knots(speedKnots) {}
    double t, east;
    double knots;           // 27.2: 14 m/s; NaN: the speed field is empty
    std::string rmc = "A";  // status, then ",mode" if the receiver sends one; "" for none
    std::string gga = "1";  // fix quality; "" for no GGA
    std::string gll;        // status; "" for no GLL
    std::string zda;        // "dd,mm,yyyy" of a ZDA after the epoch's sentences; "" for none
    std::string hdop = "1.0";
    std::string date = "140526";
    std::string lat;  // instead of the computed latitude, e.g. "8960.0000,N"
};

std::string hms(double t) {
    const int s = (9 * 3600 + 30 * 60 + static_cast<int>(t)) % 86400;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d%02d%02d.00", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

QByteArray log(const std::vector<Epoch>& epochs) {
    constexpr double r = 6378137.0, lat0 = 52.52, lon0 = 13.405, deg = 180 / std::numbers::pi;
    QByteArray out;
    for (const Epoch& e : epochs) {
        const double lon = lon0 + e.east / (r * std::cos(lat0 / deg)) * deg;
        char pos[64];
        std::snprintf(pos, sizeof pos, "%s,%03d%08.5f,E", e.lat.empty() ? "5231.20000,N" : e.lat.c_str(),
                      static_cast<int>(lon), (lon - static_cast<int>(lon)) * 60);
        char speed[16] = "";
        if (!std::isnan(e.knots)) std::snprintf(speed, sizeof speed, "%.2f", e.knots);
        if (!e.rmc.empty()) {
            const std::string status = e.rmc.substr(0, 1), mode = e.rmc.size() > 2 ? "," + e.rmc.substr(2) : "";
            out += sentence("GPRMC," + hms(e.t) + "," + status + "," + pos + "," + speed + ",90.0," + e.date + ",," +
                            mode);
        }
        if (!e.gga.empty())
            out += sentence("GPGGA," + hms(e.t) + "," + pos + "," + e.gga + ",08," + e.hdop + ",38.0,M,39.0,M,,");
        if (!e.gll.empty()) out += sentence("GPGLL," + std::string(pos) + "," + hms(e.t) + "," + e.gll + ",A");
        if (!e.zda.empty()) out += sentence("GPZDA," + hms(e.t) + "," + e.zda + ",00,00");
    }
    return out;
}

// Driving east at 14 m/s from `east` for `seconds`, one epoch a second from `t`.
std::vector<Epoch> drive(double t, double east, int seconds) {
    std::vector<Epoch> out;
    for (int i = 0; i < seconds; ++i) out.push_back({t + i, east + 14.0 * i});
    return out;
}
std::vector<Epoch> operator+(std::vector<Epoch> a, const std::vector<Epoch>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class NmeaReceiverFaults : public ::testing::Test {
protected:
    void SetUp() override { AppVars::resetForTest(); }
    void TearDown() override { AppVars::resetForTest(); }

    // Replays `nmea` into the engine; the number of fixes delivered.
    int replay(const QByteArray& nmea) {
        int fixes = 0;
        QtReplayPositionSource source(nmea, 1);
        source.start([&](const rt::PositionUpdate& u) {
            ++fixes;
            AppVars::onGeoUpdate(u);
        });
        source.runToEnd();
        return fixes;
    }
};

TEST_F(NmeaReceiverFaults, OdometerAfterEachFixture) {
    struct Case {
        const char* fault;
        std::vector<Epoch> epochs;
        double minKm, maxKm;
    };
    auto invalid = [](double t, double east, std::string rmc, std::string gga, std::string hdop = "1.0") {
        Epoch e{t, east};
        e.rmc = std::move(rmc);
        e.gga = std::move(gga);
        e.hdop = std::move(hdop);
        return e;
    };
    Epoch placeholder{0, 0};
    placeholder.lat = "8960.0000,N";
    std::vector<Epoch> noGga = drive(2, 28, 20);
    for (Epoch& e : noGga) e.gga = "";
    Epoch badHdop{1, 14};
    badHdop.hdop = "10.0";  // 50 m: not accepted
    std::vector<Epoch> wrongDate = drive(0, 0, 30);
    wrongDate[10].date = "140580";  // read as 2080

    const Case cases[] = {
        // 1.5 km on after a tunnel of 90 s: the five fixes there confirm the new place and
        // the gap counts (57 km/h).
        {"tunnel", drive(0, 0, 5) + drive(94, 1500, 10), 1.6, 1.7},
        // A receiver's placeholder before its first fix: the real fixes confirm their
        // place and the drive from there counts; the gap from the pole does not.
        {"placeholder first fix", std::vector<Epoch>{placeholder} + drive(1, 0, 20), 0.15, 0.22},
        // 28 m at 14 m/s and back to 0, where the car stands while the receiver calls its
        // wandering positions (80 to 400 m off) no fix: only the drive there and back counts.
        {"invalid fixes",
         drive(0, 0, 3) +
             std::vector<Epoch>{invalid(3, 80, "V", "0", "0.0"), invalid(4, 160, "A", "6"), invalid(5, 240, "V", "1"),
                                invalid(6, 320, "", "8"), invalid(7, 400, "A,N", "")} +
             std::vector<Epoch>{{8, 0, 0}, {9, 0, 0}},
         0.055, 0.057},
        {"a wrong date once", wrongDate, 0.35, 0.42},
        // A bad HDOP, then epochs without GGA: their accuracy is unknown (45 m), not the
        // 50 m of the epoch before.
        {"epochs without GGA", std::vector<Epoch>{{0, 0}, badHdop} + noGga, 0.25, 0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        AppVars::resetForTest();
        const int fixes = replay(log(c.epochs));
        std::printf("%-24s %3d fixes %7.3f km\n", c.fault, fixes, AppVars::strecke);
        EXPECT_GE(AppVars::strecke, c.minKm);
        EXPECT_LE(AppVars::strecke, c.maxKm);
    }
}

// The odometer on what receivers report, each drive ended by the Stop press: the speed
// integral where they report a speed, the 50 m steps where they do not.
TEST_F(NmeaReceiverFaults, OdometerOnWhatTheReceiverReports) {
    constexpr double knots = 1 / 0.514444, none = NAN;
    // From `t0` on at `v` m/s from `east0`, one epoch a second.
    auto at = [&](double t0, double east0, double v, int seconds) {
        std::vector<Epoch> out;
        for (int i = 0; i < seconds; ++i) out.push_back({t0 + i, east0 + v * i, v * knots});
        return out;
    };
    auto without = [](std::vector<Epoch> epochs, bool rmc, bool gga, bool gll) {
        for (Epoch& e : epochs) {
            e.knots = none;
            if (!rmc) e.rmc = "";
            if (!gga) e.gga = "";
            if (gll) e.gll = "A";
        }
        return epochs;
    };
    // Standing at `east` with Doppler noise up to 2.3 m/s, never twice in a row at 2 m/s.
    auto standing = [&](double t0, double east, int seconds) {
        const double noise[] = {0.3, 0.8, 1.4, 2.3, 0.5, 1.9, 0.2, 0.0, 1.1, 0.6};
        std::vector<Epoch> out;
        for (int i = 0; i < seconds; ++i) out.push_back({t0 + i, east + (i % 3 - 1) * 2.0, noise[i % 10] * knots});
        return out;
    };
    struct Case {
        const char* what;
        std::vector<Epoch> epochs;
        double km;  // what the car drove, as far as the rule can know it
    };
    const Case cases[] = {
        // Below the start speed a crawl is waiting time, after driving it is distance.
        {"crawling at 1.5 m/s after a standstill", standing(0, 0, 10) + at(10, 0, 1.5, 60), 0},
        // 266 m at 14 m/s, 7.75 m braking to 1.5 m/s, 59 s at 1.5 m/s.
        {"crawling at 1.5 m/s after driving", at(0, 0, 14, 20) + at(20, 273.75, 1.5, 60), 0.36225},
        // 126 m, 7 m braking, 30 s at the light, 3.65 m and 10.5 m pulling away, 8 s at 14 m/s.
        {"a red light with Doppler noise",
         at(0, 0, 14, 10) + standing(10, 133, 31) + std::vector<Epoch>{{41, 136.6, 7 * knots}} + at(42, 147.1, 14, 9),
         0.2591},
        // The gap counts as the straight line: 49 s at 14 m/s.
        {"a tunnel of 30 s", at(0, 0, 14, 10) + at(40, 560, 14, 10), 0.686},
        // Steps of 56 m, and the last 14 m at the Stop press.
        {"a receiver without speed", without(at(0, 0, 14, 30), true, true, false), 0.406},
        {"a receiver of GGA alone", without(at(0, 0, 14, 30), false, true, false), 0.406},
        // Its accuracy is unknown (45 m): the last 14 m might be scatter.
        {"a receiver of GLL alone", without(at(0, 0, 14, 30), false, false, true), 0.392},
        // Standing at 126 m when the fixes stop for 20 s; the first one after them is 90 m
        // off, the next ones are where the car stands.
        {"a far fix after a stretch without fixes",
         without(at(0, 0, 14, 10) + std::vector<Epoch>{{30, 216, 0}} + at(31, 126, 0, 10), true, true, false), 0.112},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppVars::resetForTest();
        const int fixes = replay(log(c.epochs));
        AppVars::closeTripDistance();
        std::printf("%-40s %3d fixes %7.4f km\n", c.what, fixes, AppVars::strecke);
        EXPECT_EQ(fixes, static_cast<int>(c.epochs.size()));
        EXPECT_NEAR(AppVars::strecke, c.km, 0.001);
    }
}

// A receiver of GLL alone reports no date: its fixes take the device's (the day that puts
// them nearest to the device's time), or a ZDA's where it sends one.
TEST_F(NmeaReceiverFaults, AReceiverWithoutADateTakesTheDevicesDateOrItsZda) {
    struct FixedNow : rt::DateSource {
        rt::Date at;
        rt::Date now() const override { return at; }
    } device;
    constexpr std::int64_t k0930 = 1778751000000, kHour = 3600 * 1000;  // 14 May 2026 09:30 UTC
    struct Case {
        const char* what;
        std::int64_t deviceMs;
        double t;  // seconds after 09:30:00
        std::string zda;
        std::int64_t fixMs;
    };
    const Case cases[] = {
        {"the same day", k0930 + 2 * kHour, 0, "", k0930},
        {"the device just past midnight, the fix before it", k0930 + 14 * kHour + 40 * 60000, 14.5 * 3600 - 60, "",
         k0930 + 14 * kHour + 29 * 60000},
        {"the device just before midnight, the fix after it", k0930 + 14 * kHour + 25 * 60000, 14.5 * 3600 + 60, "",
         k0930 + 14 * kHour + 31 * 60000},
        {"a ZDA six days on", k0930, 0, "20,05,2026", k0930 + 6 * 24 * kHour},
    };
    rt::setDateSource(&device);
    struct Restore {
        ~Restore() { rt::setDateSource(nullptr); }
    } restore;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        device.at = {c.deviceMs};
        Epoch e{c.t, 0};
        e.rmc = e.gga = "";
        e.gll = "A";
        e.zda = c.zda;
        std::vector<rt::PositionUpdate> got;
        QtReplayPositionSource source(log({e}), 1);
        source.start([&](const rt::PositionUpdate& u) { got.push_back(u); });
        source.runToEnd();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].timestamp.ms, c.fixMs);
        EXPECT_FALSE(got[0].speedReported);
    }
}

TEST_F(NmeaReceiverFaults, AHardStopShowsZeroAtTheLight) {
    // Braking from 43 km/h to a standstill within a second, then standing.
    std::vector<Epoch> epochs = drive(0, 0, 5);
    for (Epoch& e : epochs) e.knots = 23.22;
    for (int i = 0; i < 5; ++i) epochs.push_back({5.0 + i, 62, 0});
    AppVars::speed_limit = 40;
    AppVars::is_speed_limit = true;
    replay(log(epochs));
    std::printf("hard stop: shows %.0f km/h, odometer %.3f km\n", AppVars::anzeigespeed, AppVars::strecke);
    EXPECT_EQ(AppVars::anzeigespeed, 0);
    EXPECT_EQ(AppVars::gcolor, AppVars::black);
}

TEST_F(NmeaReceiverFaults, AccuracyIsTheEpochsOwnAndAnHdopOfZeroIsUnknown) {
    struct Case {
        const char* what;
        std::string gga, hdop;
        double accuracy;
    };
    const Case cases[] = {
        {"HDOP 0.9", "1", "0.9", 4.5},
        {"HDOP 0", "1", "0.0", 45},
        {"no GGA after an HDOP of 0.9", "", "", 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppVars::resetForTest();
        Epoch first{0, 0}, second{1, 0};
        first.hdop = "0.9";
        second.gga = c.gga;
        second.hdop = c.hdop;
        replay(log({first, second}));
        EXPECT_DOUBLE_EQ(AppVars::acc, c.accuracy);
    }
}

// Thirty epochs, the eleventh dated 2080, as a receiver sends them: epoch by epoch.
std::vector<QByteArray> wrongDateOnce() {
    std::vector<Epoch> epochs = drive(0, 0, 30);
    epochs[10].date = "140580";
    std::vector<QByteArray> out;
    for (const Epoch& e : epochs) out.push_back(log({e}));
    return out;
}

// Every fix after the wrong date arrives, up to the last but one (the parser holds the
// last until a later time or a pause).
void expectEveryFixAfterTheWrongDate(const std::vector<rt::PositionUpdate>& got) {
    EXPECT_TRUE(std::any_of(got.begin(), got.end(),
                            [](const rt::PositionUpdate& u) { return u.timestamp.ms == 1778751000000 + 28 * 1000; }));
}

TEST_F(NmeaReceiverFaults, AWrongDateOnceDoesNotSilenceALiveTcpFeedOverIPv4OrIPv6) {
    const struct {
        QHostAddress listen;
        const char* host;  // as the command line names it
    } feeds[] = {{QHostAddress::LocalHost, "127.0.0.1"}, {QHostAddress::LocalHostIPv6, "[::1]"}};
    for (const auto& feed : feeds) {
        SCOPED_TRACE(feed.host);
        QTcpServer server;
        if (!server.listen(feed.listen)) {
            ASSERT_NE(feed.listen, QHostAddress::LocalHost) << server.errorString().toStdString();
            std::fprintf(stderr, "no IPv6 loopback here (%s): that feed is not tried\n",
                         qPrintable(server.errorString()));
            continue;
        }
        QObject::connect(&server, &QTcpServer::newConnection, [&] {
            QTcpSocket* peer = server.nextPendingConnection();
            for (const QByteArray& epoch : wrongDateOnce()) {
                peer->write(epoch);
                peer->flush();
            }
        });
        QString error;
        const auto choice = QtPositionChoice::parse(
            QStringLiteral("nmea-tcp:%1:%2").arg(QLatin1String(feed.host)).arg(server.serverPort()), &error);
        ASSERT_TRUE(choice) << error.toStdString();
        auto source = choice->makeSource(1, {}, &error);
        ASSERT_TRUE(source && source->available());
        std::vector<rt::PositionUpdate> got;
        source->start([&](const rt::PositionUpdate& u) { got.push_back(u); });
        ASSERT_TRUE(spinUntil([&] { return got.size() >= 29; })) << got.size() << " fixes";
        expectEveryFixAfterTheWrongDate(got);
    }
}

TEST_F(NmeaReceiverFaults, AWrongDateOnceDoesNotSilenceASerialReceiver) {
    // A pseudo-terminal stands in for the receiver's serial line.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const QString line = QString::fromLocal8Bit(ptsname(master));
    auto source = QtNmeaReceiverSource::serial(line);
    ASSERT_TRUE(source->available()) << line.toStdString();
    std::vector<rt::PositionUpdate> got;
    source->start([&](const rt::PositionUpdate& u) { got.push_back(u); });
    const std::vector<QByteArray> epochs = wrongDateOnce();
    for (std::size_t i = 0; i < epochs.size(); ++i) {
        ASSERT_EQ(::write(master, epochs[i].constData(), static_cast<size_t>(epochs[i].size())), epochs[i].size());
        // Each epoch brings out the one before, the wrong date's included.
        ASSERT_TRUE(spinUntil([&] { return got.size() >= i; })) << got.size() << " fixes after epoch " << i;
    }
    expectEveryFixAfterTheWrongDate(got);
    source.reset();
    ::close(master);
}

TEST_F(NmeaReceiverFaults, ASerialReceiverSendingSentenceBySentenceIsReadAWholeEpochAtATime) {
    // At 4800 baud each sentence takes about 150 ms on the line; here 60 ms between the
    // sentences, three times the pause after which Qt's parser would take an epoch as
    // complete. The GGA after each RMC still decides the epoch's accuracy and validity.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    auto source = QtNmeaReceiverSource::serial(QString::fromLocal8Bit(ptsname(master)));
    ASSERT_TRUE(source->available());
    std::vector<rt::PositionUpdate> got;
    source->start([&](const rt::PositionUpdate& u) { got.push_back(u); });

    Epoch poor{0, 0}, simulated{1, 14}, good{2, 28}, next{3, 42};
    poor.hdop = "20.0";   // 100 m: the meter drops it
    simulated.gga = "8";  // the simulator's position, though RMC says A
    good.hdop = "0.9";
    for (const Epoch& e : {poor, simulated, good, next})
        for (const QByteArray& line : log({e}).split('\n')) {
            if (line.isEmpty()) continue;
            const QByteArray bytes = line + '\n';
            ASSERT_EQ(::write(master, bytes.constData(), static_cast<size_t>(bytes.size())), bytes.size());
            spinUntil([] { return false; }, 60);
        }
    // The last epoch comes out once the line has been quiet for a moment.
    ASSERT_TRUE(spinUntil([&] { return got.size() >= 3; })) << got.size() << " fixes";
    spinPosted();
    auto at = [](double t) { return std::int64_t{1778751000000} + static_cast<std::int64_t>(t * 1000); };
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].timestamp.ms, at(0));
    EXPECT_DOUBLE_EQ(got[0].horizontalAccuracy, 100);
    EXPECT_EQ(got[1].timestamp.ms, at(2));
    EXPECT_DOUBLE_EQ(got[1].horizontalAccuracy, 4.5);
    EXPECT_EQ(got[2].timestamp.ms, at(3));
    source.reset();
    ::close(master);
}

TEST_F(NmeaReceiverFaults, TariffValuesThatAreNoNumbersNeverReachTheFare) {
    support::VirtualTime time;
    support::FakePlatform fakes{&time.stage};
    rt::Value rec;
    rec.set("grundpreis", rt::Value());
    rec.set("preis", rt::Value());
    fakes.stores.content("taximeter")["speichern"] = rec;
    AppVars::start();
    AppVars::berechnunglaueft = true;
    replay(log(drive(0, 0, 20)));
    std::printf("fare with stored null prices: %.2f for %.3f km\n", AppVars::gesamtbetrag, AppVars::strecke);
    EXPECT_TRUE(std::isfinite(AppVars::gesamtbetrag));
    EXPECT_NEAR(AppVars::gesamtbetrag, 2.8 + AppVars::strecke * 1.8, 1e-9);
}

TEST_F(NmeaReceiverFaults, ReplayDelaysAreExactWhateverTheGap) {
    // Eleven hours between two epochs, at a thousandth of the recorded speed.
    QtReplayPositionSource source(log({{0, 0}, {11 * 3600, 0}}), 0.001);
    ASSERT_EQ(source.epochCount(), 2u);
    EXPECT_EQ(source.delayBefore(1), std::int64_t{11} * 3600 * 1000 * 1000);
}

TEST_F(NmeaReceiverFaults, ASentenceThatLineNoiseChangedDoesNotHoldUpTheReplay) {
    // The third epoch's RMC says 11:30:02 instead of 09:30:02, its checksum no longer
    // fits: the parser ignores it, and the replay does not wait two hours for it.
    QByteArray nmea;
    for (int t = 0; t < 5; ++t) {
        QByteArray epoch = log({{static_cast<double>(t), 14.0 * t}});
        if (t == 2) epoch[8] = '1';
        nmea += epoch;
    }
    QtReplayPositionSource source(nmea, 1);
    ASSERT_EQ(source.epochCount(), 5u);
    for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(source.delayBefore(i), 1000) << i;
    EXPECT_EQ(replay(nmea), 5);
}

}  // namespace
