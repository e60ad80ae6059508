// The position source named on the command line.
#include <gtest/gtest.h>

#include "platform/qt/position/QtPositionChoice.hpp"

namespace {

using Kind = QtPositionChoice::Kind;

// A refused choice must leave the optional empty and quote the rejected text in its error, while
// an accepted one must match its row in every field.
TEST(NmeaSourceChoice, ParsesEachKindAndRefusesMalformedOnes) {
    struct Case {
        const char* choice;
        bool ok;
        Kind kind;
        const char *host, *path;
        quint16 port;
    };
    // Fields a kind does not use are expected empty or 0. An IPv6 host needs brackets, which are
    // stripped from the result, so its own colons cannot be mistaken for the one before the port;
    // a name or an IPv4 address in brackets is refused. Ports run from 1 to 65535, so 0 and 65536
    // mark both edges. A replay path keeps its later colons, as in /tmp/a:b.nmea.
    const Case cases[] = {
        {"", true, Kind::Replay, "", "", 0},
        {"default", true, Kind::SystemDefault, "", "", 0},
        {"nmea-tcp:localhost:2947", true, Kind::NmeaTcp, "localhost", "", 2947},
        {"nmea-tcp:[::1]:9", true, Kind::NmeaTcp, "::1", "", 9},
        {"nmea-tcp:[2001:db8::7]:2947", true, Kind::NmeaTcp, "2001:db8::7", "", 2947},
        {"nmea-tcp:192.0.2.1:2947", true, Kind::NmeaTcp, "192.0.2.1", "", 2947},
        {"nmea-serial:/dev/ttyACM0", true, Kind::NmeaSerial, "", "/dev/ttyACM0", 0},
        {"replay:/tmp/a:b.nmea", true, Kind::Replay, "", "/tmp/a:b.nmea", 0},
        {"nmea-tcp:localhost", false, {}, "", "", 0},
        {"nmea-tcp::2947", false, {}, "", "", 0},
        {"nmea-tcp:host:0", false, {}, "", "", 0},
        {"nmea-tcp:host:65536", false, {}, "", "", 0},
        {"nmea-tcp:host:12ab", false, {}, "", "", 0},
        {"nmea-tcp:::1:9", false, {}, "", "", 0},
        {"nmea-tcp:[::1]", false, {}, "", "", 0},
        {"nmea-tcp:[::1:9", false, {}, "", "", 0},
        {"nmea-tcp:[host]:9", false, {}, "", "", 0},
        {"nmea-tcp:[127.0.0.1]:9", false, {}, "", "", 0},
        {"nmea-tcp:[]:9", false, {}, "", "", 0},
        {"nmea-serial:", false, {}, "", "", 0},
        {"replay:", false, {}, "", "", 0},
        {"gps", false, {}, "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        QString error;
        const auto choice = QtPositionChoice::parse(QString::fromLatin1(c.choice), &error);
        // An assertion that ends the test, because the lines below dereference the choice; a
        // mismatch therefore leaves the later rows unchecked.
        ASSERT_EQ(choice.has_value(), c.ok);
        if (!choice) {
            EXPECT_TRUE(error.contains(QString::fromLatin1(c.choice)));
            // The remaining columns of a refused row are placeholders and are not compared.
            continue;
        }
        EXPECT_EQ(choice->kind, c.kind);
        EXPECT_EQ(choice->host, QString::fromLatin1(c.host));
        EXPECT_EQ(choice->path, QString::fromLatin1(c.path));
        EXPECT_EQ(choice->port, c.port);
    }
}

TEST(NmeaSourceChoice, WithoutAChoiceTheBundledDemoDriveIsReplayed) {
    QString error;
    auto source = QtPositionChoice::parse({}, &error)->makeSource(1, QUENTARO_ASSET_DIR_FOR_TESTS, &error);
    ASSERT_TRUE(source) << error.toStdString();
    EXPECT_TRUE(source->available());
    // The drive is looked up under the given asset directory only when the source is made, so a
    // wrong directory shows up here as a null source and an error naming the file.
    EXPECT_FALSE(QtPositionChoice::parse({}, &error)->makeSource(1, "/nonexistent", &error));
    EXPECT_TRUE(error.contains("demo_drive.nmea"));
}

}  // namespace
