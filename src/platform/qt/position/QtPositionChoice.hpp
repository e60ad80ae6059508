#pragma once
// Which position source the app runs on, as the command line names it:
//   default                 the system's position service (geoclue2 on a desktop)
//   nmea-tcp:HOST:PORT      an NMEA feed over TCP, e.g. gpspipe -r served by a relay;
//                           an IPv6 address in brackets: nmea-tcp:[::1]:2947
//   nmea-serial:DEVICE      a GPS receiver on a serial line, e.g. /dev/ttyACM0
//   replay:FILE             an NMEA log, replayed in recorded time / the replay speed
// Without a choice the bundled demo drive is replayed.
#include <QString>

#include <memory>
#include <optional>

#include "runtime/Services.hpp"

class QtPositionChoice {
public:
    enum class Kind { SystemDefault, NmeaTcp, NmeaSerial, Replay };

    static constexpr const char* kDemoDrive = "demo/demo_drive.nmea";  // in the asset folder
    static const char* const kHelp;

    // Empty `text`: the demo drive. Nothing, with `error` set, for a malformed choice.
    static std::optional<QtPositionChoice> parse(const QString& text, QString* error);

    // The source, or null with `error` set (a replay file that cannot be read).
    std::unique_ptr<rt::PositionSource> makeSource(double replaySpeed, const QString& assetDir, QString* error) const;

    Kind kind = Kind::Replay;
    QString host;      // NmeaTcp: a name or an address, IPv6 without its brackets
    quint16 port = 0;  // NmeaTcp
    QString path;      // NmeaSerial: the device; Replay: the file, empty for the demo drive
};
