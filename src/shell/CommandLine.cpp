/*
 * Turns the program's arguments and two environment variables into a settings record, without
 * exiting or printing anything itself. The options are declared first, then the help text is
 * rendered, then the arguments are parsed and checked one option at a time. The first wrong value
 * puts a message in the result's error and ends the work, so options checked later keep their
 * defaults. Two small helpers read the compound values, a window size and a timed point, and
 * report failure by returning false, while the caller words the message.
 */
#include "shell/CommandLine.hpp"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Odometer.hpp"
#include "platform/qt/position/QtPositionChoice.hpp"

namespace {

// Bounds of the options; --help states each.
constexpr int kMinSide = 120, kMaxSide = 4096;  // window pixels
// The help and error texts spell these limits out as literals, so a change here has to be made
// there as well.
constexpr int kMaxScreenshotAfterMs = 600000;   // 10 minutes
constexpr double kMinReplaySpeed = 0.001, kMaxReplaySpeed = 1e6;

// `out` is written as soon as the pattern matches, even when a side is then out of bounds, so its
// content counts only when this returns true.
bool parseSize(const QString& text, QSize& out) {
    // Five digits at most keep toInt() from overflowing: 99999 still converts and is then refused
    // by the bounds check. Spaces around the whole text are trimmed first, but none are allowed
    // around the x.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch()) return false;
    out = QSize(m.captured(1).toInt(), m.captured(2).toInt());
    auto inBounds = [](int side) { return side >= kMinSide && side <= kMaxSide; };
    return inBounds(out.width()) && inBounds(out.height());
}

// "MS:A,B,..." with `count` finite numbers after a time of at least 0.
bool parseTimedPoint(const QString& text, int count, int& ms, std::vector<double>& values) {
    // "2000:80,705" gives "2000" and "80,705". A missing or a second colon changes the number of
    // parts and is refused.
    const QStringList timeAndRest = text.split(QLatin1Char(':'));
    if (timeAndRest.size() != 2) return false;
    bool ok = false;
    // toInt() clears `ok` for text that is no whole number and for one too large for an int, so
    // "1.5" fails here as well as "abc".
    ms = timeAndRest[0].toInt(&ok);
    if (!ok || ms < 0) return false;
    const QStringList parts = timeAndRest[1].split(QLatin1Char(','));
    if (parts.size() != count) return false;
    values.clear();
    for (const QString& part : parts) {
        values.push_back(part.toDouble(&ok));
        if (!ok || !std::isfinite(values.back())) return false;
    }
    return true;
}

}  // namespace

// Check `error` before using the options: after an early return they are only partly filled.
// `helpText` is set on each path, wrong arguments included.
CommandLine parseCommandLine(const QStringList& arguments, const QProcessEnvironment& env) {
    QCommandLineParser p;
    // Each arg() call replaces the lowest-numbered marker still left, so the calls must stay in
    // the order %1 to %8. The values come from the constants the meter itself uses, converted for
    // reading: milliseconds to seconds or minutes, and kilometres to metres for the step length.
    p.setApplicationDescription(
        QStringLiteral("Quentaro, a taxi meter.\n"
                       "Without options the meter starts in a window, its position fed by the bundled demo\n"
                       "drive (see --position for a real source); --demo shows the runtime's demo scene\n"
                       "instead. From a source checkout, ./scripts/run.sh [options] builds and starts it.\n"
                       "The 480 x 800 screen is scaled to fit the window. Esc is the device's back key;\n"
                       "F12 writes the display tree (to the --dump-tree file, or to stderr).\n"
                       "\n"
                       "What reaches the meter: a fix with a latitude in [-90, 90] and a longitude in\n"
                       "[-180, 180]. From an NMEA receiver (nmea-tcp, nmea-serial, replay) only fixes it\n"
                       "reports as valid: RMC status A, GGA fix quality 1 to 5 (GPS, DGPS, PPS, RTK, float\n"
                       "RTK), GLL status A, and none of the epoch's RMC, GGA or GLL saying no fix,\n"
                       "estimated, manual or simulated (status V, quality 0, 6, 7, 8, mode N, E, M, S).\n"
                       "Its accuracy is 5 m per unit of the epoch's own HDOP; without one, or with an HDOP\n"
                       "of 0, it is unknown and taken as %1 m, the worst the meter accepts. A receiver\n"
                       "without a date (GGA or GLL alone) takes the device's, or its ZDA's. The system's\n"
                       "source (default) reports only the positions it has determined, with their accuracy.\n"
                       "A negative or infinite accuracy drops the fix; a speed that is missing, negative or\n"
                       "above 540 km/h counts as none.\n"
                       "\n"
                       "How the distance is measured: where the receiver reports its speed, the integral of\n"
                       "it, from two fixes in a row at %2 m/s or more until one below %3 m/s (the trapezoid\n"
                       "of the speeds between fixes up to %4 s apart, the straight line over a longer gap\n"
                       "when a car could have driven it: at most %5 km/h, at most %6 minutes). Where it\n"
                       "reports none, steps of %7 m between fixes, the last part-step at the Stop press\n"
                       "when it is longer than the fix's accuracy; after %8 s without fixes the steps wait\n"
                       "for two fixes in a row that agree. The route's details and receipt say which.\n"
                       "\n"
                       "A fleet's database: QUENTARO_FLEET_DB holds a libpq connection URI or key=value\n"
                       "string (postgresql://meter@db.example.com/fleet?sslmode=verify-full). Every\n"
                       "recorded trip, every deleted route and every cash or card chosen then waits in\n"
                       "the data folder until that PostgreSQL database has it (sql/fleet.sql makes its\n"
                       "tables; run it again to upgrade). Give the password through ~/.pgpass or\n"
                       "PGPASSFILE, never on the command line.\n"
                       "\n"
                       "One meter runs on a data folder at a time: a second start on it says so and ends.\n"
                       "SIGTERM, SIGHUP and SIGINT save the state as the exit dialog's yes does.\n"
                       "Exit status: 0 after the exit dialog or one of those signals; 1 when the data\n"
                       "folder is in use or the --screenshot or --dump-tree file cannot be written;\n"
                       "2 for wrong arguments.")
            .arg(AppVars::accuracyLimit)
            .arg(Odometer::kStartSpeed, 0, 'f', 1)
            .arg(Odometer::kKeepSpeed, 0, 'f', 1)
            .arg(Odometer::kMaxTrapezoidMs / 1000)
            .arg(Odometer::kMaxGapKmh)
            .arg(Odometer::kMaxGapMs / 60000)
            .arg(Odometer::kMinStepKm * 1000)
            .arg(Odometer::kNoFixStretchMs / 1000));
    // Help and version are declared as plain flags. Parsing only records them, and showing the
    // text is left to the caller.
    const QCommandLineOption helpOpt({QStringLiteral("h"), QStringLiteral("help")},
                                     QStringLiteral("Show this help and exit."));
    const QCommandLineOption versionOpt({QStringLiteral("v"), QStringLiteral("version")},
                                        QStringLiteral("Show the version and exit."));
    const QCommandLineOption demoOpt(QStringLiteral("demo"),
                                     QStringLiteral("Show the runtime's demo scene instead of the meter."));
    const QCommandLineOption dumpOpt(QStringLiteral("dump-tree"),
                                     QStringLiteral("Write the display tree to <file> each time it changes "
                                                    "(environment: QUENTARO_DUMP_TREE); the app does not start "
                                                    "when it cannot be written."),
                                     QStringLiteral("file"));
    const QCommandLineOption dataOpt(QStringLiteral("data-dir"),
                                     QStringLiteral("Keep the app's files in <dir> (environment: QUENTARO_DATA_DIR)."),
                                     QStringLiteral("dir"));
    const QCommandLineOption sizeOpt(QStringLiteral("size"),
                                     QStringLiteral("Window size, e.g. 480x800; each side 120 to 4096."),
                                     QStringLiteral("WxH"));
    const QCommandLineOption shotOpt(QStringLiteral("screenshot"),
                                     QStringLiteral("Write the window to the PNG <file> after --screenshot-after "
                                                    "milliseconds, then quit (status 1 when it cannot be written)."),
                                     QStringLiteral("file"));
    // The last argument is the default that value() returns when the option is absent, so the
    // range check further down runs on "1500" too.
    const QCommandLineOption shotAfterOpt(QStringLiteral("screenshot-after"),
                                          QStringLiteral("Delay before the screenshot, 0 to 600000 (default 1500)."),
                                          QStringLiteral("ms"), QStringLiteral("1500"));
    // The help text comes from the same class that checks the value below, and is converted as
    // Latin-1.
    const QCommandLineOption positionOpt(QStringLiteral("position"), QString::fromLatin1(QtPositionChoice::kHelp),
                                         QStringLiteral("source"));
    const QCommandLineOption replaySpeedOpt(
        QStringLiteral("replay-speed"),
        QStringLiteral("Replay <x> times faster than recorded, 0.001 to 1000000 (default 1)."), QStringLiteral("x"),
        QStringLiteral("1"));
    const QCommandLineOption tapOpt(QStringLiteral("tap"),
                                    QStringLiteral("Press the canvas point X,Y (480 x 800 units) <ms> milliseconds "
                                                   "after the start; may be given several times."),
                                    QStringLiteral("ms:X,Y"));
    const QCommandLineOption wheelOpt(QStringLiteral("wheel"),
                                      QStringLiteral("Turn the mouse wheel at the canvas point X,Y <ms> milliseconds "
                                                     "after the start, moving what lies there by UNITS (negative: "
                                                     "up); may be given several times."),
                                      QStringLiteral("ms:X,Y,UNITS"));
    const QCommandLineOption screenOpt(QStringLiteral("screen"),
                                       QStringLiteral("Open the screen <key> (e.g. SavedRoutes_Screen) at the start."),
                                       QStringLiteral("key"));
    const QCommandLineOption paintLogOpt(QStringLiteral("paint-log"),
                                         QStringLiteral("Write every paint of the window, as milliseconds since the "
                                                        "start and device pixels painted, to <file> as the app ends."),
                                         QStringLiteral("file"));
    // This has to come before helpText() and parse(), since both know only the options added so
    // far.
    p.addOptions({helpOpt, versionOpt, demoOpt, dumpOpt, dataOpt, sizeOpt, shotOpt, shotAfterOpt, positionOpt,
                  replaySpeedOpt, tapOpt, wheelOpt, screenOpt, paintLogOpt});

    CommandLine out;
    // Without an application object yet, Qt cannot name the program itself.
    const QString program = arguments.isEmpty() ? QStringLiteral("quentaro") : QFileInfo(arguments.front()).fileName();
    // Qt puts this marker where the program's name belongs when there is no application object.
    // Only the file name is shown, so a start as ./build/meter reads "meter".
    out.helpText = p.helpText().replace(QStringLiteral("<executable_name>"), program);
    // parse() reports an unknown option or a missing value by returning false, whereas process()
    // would end the program. The first argument is taken as the program's name and skipped.
    if (!p.parse(arguments)) {
        out.error = p.errorText();
        return out;
    }
    // Recorded before the values are checked: "--help --size 1x1" returns with both `help` and an
    // error set, while an unknown option has already returned above with `help` unset.
    out.help = p.isSet(helpOpt);
    out.version = p.isSet(versionOpt);
    // The program takes options only, so a stray word is an error; just the first one is named.
    if (!p.positionalArguments().isEmpty()) {
        out.error = QStringLiteral("Unexpected argument: ") + p.positionalArguments().front();
        return out;
    }

    Options& o = out.options;
    o.demo = p.isSet(demoOpt);
    // The option wins over the environment, even when given empty as in "--dump-tree=". With
    // neither set the path is empty. The data folder below follows the same rule.
    o.dumpTree = p.isSet(dumpOpt) ? p.value(dumpOpt) : env.value(QStringLiteral("QUENTARO_DUMP_TREE"));
    o.dataDir = p.isSet(dataOpt) ? p.value(dataOpt) : env.value(QStringLiteral("QUENTARO_DATA_DIR"));
    // The size option has no default text, so it is parsed only when given; otherwise `windowSize`
    // keeps its initial value.
    if (p.isSet(sizeOpt) && !parseSize(p.value(sizeOpt), o.windowSize)) {
        out.error =
            QStringLiteral("--size wants WIDTHxHEIGHT, each side 120 to 4096, e.g. 480x800, not ") + p.value(sizeOpt);
        return out;
    }
    o.screenshot = p.value(shotOpt);
    bool ok = false;
    // toInt() returns 0 when it fails, and 0 is a permitted delay, so `ok` has to be tested as
    // well as the range. The delay is checked even when no screenshot was asked for.
    o.screenshotAfterMs = p.value(shotAfterOpt).toInt(&ok);
    if (!ok || o.screenshotAfterMs < 0 || o.screenshotAfterMs > kMaxScreenshotAfterMs) {
        out.error =
            QStringLiteral("--screenshot-after wants milliseconds from 0 to 600000, not ") + p.value(shotAfterOpt);
        return out;
    }
    o.position = p.value(positionOpt);
    // Runs even without the option, then on an empty string. It is handed the error text to fill,
    // so no message is set here.
    if (!QtPositionChoice::parse(o.position, &out.error)) return out;
    o.replaySpeed = p.value(replaySpeedOpt).toDouble(&ok);
    // Written as a negated range so that NaN is refused: both comparisons are false for it, while
    // testing for below the minimum or above the maximum would let it pass. Infinity fails on the
    // upper limit.
    if (!ok || !(o.replaySpeed >= kMinReplaySpeed && o.replaySpeed <= kMaxReplaySpeed)) {
        out.error =
            QStringLiteral("--replay-speed wants a number from 0.001 to 1000000, not ") + p.value(replaySpeedOpt);
        return out;
    }
    // values() returns each use of the option in the order given, and the taps are stored that
    // way, not sorted by time.
    for (const QString& t : p.values(tapOpt)) {
        std::vector<double> v;
        Options::Tap tap{};
        if (!parseTimedPoint(t, 2, tap.atMs, v)) {
            out.error = QStringLiteral("--tap wants MS:X,Y, e.g. 2000:80,705, not ") + t;
            return out;
        }
        // Two elements are certain here, because parseTimedPoint() succeeds only with exactly the
        // count asked for.
        tap.at = QPointF(v[0], v[1]);
        o.taps.push_back(tap);
    }
    for (const QString& t : p.values(wheelOpt)) {
        std::vector<double> v;
        Options::Wheel w{};
        if (!parseTimedPoint(t, 3, w.atMs, v)) {
            out.error = QStringLiteral("--wheel wants MS:X,Y,UNITS, e.g. 2000:240,400,-900, not ") + t;
            return out;
        }
        w.at = QPointF(v[0], v[1]);
        // The third number is the distance: "2000:240,400,-900" gives 2000 ms, the point (240,
        // 400) and -900 units.
        w.units = v[2];
        o.wheels.push_back(w);
    }
    // The screen key and the log path are passed on unchecked, so a mistyped key raises no error
    // here. Both are empty when their option is absent.
    o.screen = p.value(screenOpt);
    o.paintLog = p.value(paintLogOpt);
    return out;
}
