/*
 * Turns the --position text into a kind with its host, port or path, and builds the source from
 * them. parse() checks only the form of the text; whether a file or device opens shows in
 * makeSource(). A choice left at its defaults is a replay with an empty path, which makeSource()
 * reads as the demo drive.
 */
#include "platform/qt/position/QtPositionChoice.hpp"

#include <QHostAddress>

#include "platform/qt/position/QtGeoPositionSource.hpp"
#include "platform/qt/position/QtNmeaReceiverSource.hpp"
#include "platform/qt/position/QtReplayPositionSource.hpp"

const char* const QtPositionChoice::kHelp =
    "Position source: default (the system's), nmea-tcp:HOST:PORT (PORT 1 to 65535; an IPv6 "
    "address in brackets, e.g. nmea-tcp:[::1]:2947), "
    "nmea-serial:DEVICE (read at 4800 baud) or replay:FILE (an NMEA log: a regular file of "
    "at most 64 MiB). Without it the bundled demo drive is replayed.";

std::optional<QtPositionChoice> QtPositionChoice::parse(const QString& text, QString* error) {
    auto fail = [&](const QString& why) -> std::optional<QtPositionChoice> {
        if (error) *error = QStringLiteral("--position ") + text + QStringLiteral(": ") + why;
        return std::nullopt;
    };
    QtPositionChoice c;
    if (text.isEmpty()) return c;
    if (text == QLatin1String("default")) {
        c.kind = Kind::SystemDefault;
        return c;
    }
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // Only the first colon splits, so a path may hold more. Without one, left(-1) yields the whole
    // text, and a bare "replay" gets the message that it wants a file.
    const QString kind = text.left(colon), rest = colon < 0 ? QString() : text.mid(colon + 1);
    if (kind == QLatin1String("nmea-tcp")) {
        // The last colon marks the port: "[::1]:2947" gives "[::1]" and 2947.
        const qsizetype last = rest.lastIndexOf(QLatin1Char(':'));
        bool ok = false;
        const uint port = last < 0 ? 0 : rest.mid(last + 1).toUInt(&ok);
        c.host = last < 0 ? QString() : rest.left(last);
        // The range is checked before the cast to quint16, which would turn 70000 into 4464.
        if (c.host.isEmpty() || !ok || port == 0 || port > 65535) return fail(QStringLiteral("wants HOST:PORT"));
        // An IPv6 address holds colons itself, so it comes in brackets, as in a URL.
        if (c.host.startsWith(QLatin1Char('[')) && c.host.endsWith(QLatin1Char(']'))) {
            // Stored without brackets, as the socket takes it; a name or an IPv4 address in
            // brackets is refused.
            c.host = c.host.mid(1, c.host.size() - 2);
            if (QHostAddress(c.host).protocol() != QAbstractSocket::IPv6Protocol)
                return fail(QStringLiteral("wants an IPv6 address in the brackets"));
        } else if (c.host.contains(QLatin1Char(':')) || c.host.contains(QLatin1Char('['))) {
            // "::1:2947" lands here: its host part "::1" still holds colons, so address and port
            // cannot be told apart.
            return fail(QStringLiteral("wants an IPv6 address in brackets, e.g. nmea-tcp:[::1]:2947"));
        }
        c.kind = Kind::NmeaTcp;
        c.port = static_cast<quint16>(port);
        return c;
    }
    if (kind == QLatin1String("nmea-serial") || kind == QLatin1String("replay")) {
        if (rest.isEmpty())
            return fail(kind == QLatin1String("replay") ? QStringLiteral("wants a file")
                                                        : QStringLiteral("wants a device"));
        c.kind = kind == QLatin1String("replay") ? Kind::Replay : Kind::NmeaSerial;
        c.path = rest;
        return c;
    }
    return fail(QStringLiteral("unknown source; use default, nmea-tcp:HOST:PORT, nmea-serial:DEVICE or replay:FILE"));
}

std::unique_ptr<rt::PositionSource> QtPositionChoice::makeSource(double replaySpeed, const QString& assetDir,
                                                                 QString* error) const {
    // Only a replay can fail with null and `error` here; a serial line that does not open gives a
    // source that is not available.
    switch (kind) {
    case Kind::SystemDefault:
        return QtGeoPositionSource::systemDefault();
    case Kind::NmeaTcp:
        return QtNmeaReceiverSource::tcp(host, port);
    case Kind::NmeaSerial:
        return QtNmeaReceiverSource::serial(path);
    case Kind::Replay:
        break;
    }
    // Only the demo drive repeats; a named log plays once.
    const QString file = path.isEmpty() ? assetDir + QLatin1Char('/') + QLatin1String(kDemoDrive) : path;
    auto replay = QtReplayPositionSource::fromFile(file, replaySpeed, error);
    if (!replay) return nullptr;
    // The demo drive goes on for as long as the app runs: a trip started late still moves.
    replay->setRepeating(path.isEmpty());
    return replay;
}
