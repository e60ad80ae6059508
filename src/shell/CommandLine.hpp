#pragma once
// The executable's options, from the command line and the environment.
#include <QPointF>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

struct Options {
    bool demo = false;   // the runtime's demo scene instead of the app
    QString dumpTree;    // file the tree dump is written to on every change
    QString dataDir;     // where the app keeps its files; empty: the platform's default
    QSize windowSize;    // empty: fit the screen
    QString screenshot;  // PNG written after screenshotAfterMs, then the app ends
    int screenshotAfterMs = 1500;
    QString position;        // the position source (QtPositionChoice); empty: the demo drive
    double replaySpeed = 1;  // replay: recorded time divided by this
    struct Tap {
        int atMs;    // after the start
        QPointF at;  // in the 480 x 800 canvas
    };
    std::vector<Tap> taps;  // scripted presses, for demonstrations and screenshots
    struct Wheel {
        int atMs;      // after the start
        QPointF at;    // in the 480 x 800 canvas
        double units;  // how far the content moves, positive downwards
    };
    std::vector<Wheel> wheels;  // scripted wheel turns
    QString screen;             // screen key opened once the app has started; empty: none
    QString paintLog;           // file every paint's time and area is written to at the end
};

struct CommandLine {
    Options options;
    bool help = false;
    bool version = false;
    QString error;     // not empty: the arguments were wrong
    QString helpText;  // what --help prints
};

// `arguments` include the program name first. Options win over the environment
// (QUENTARO_DATA_DIR, QUENTARO_DUMP_TREE).
CommandLine parseCommandLine(const QStringList& arguments,
                             const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
