// The executable: command line, the Qt backend, and what the window shows.
#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <optional>

#include "Main.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/ScreenKeys.hpp"
#include "shell/CommandLine.hpp"
#include "shell/DemoScene.hpp"
#include "shell/PaintLog.hpp"
#include "store/FileStore.hpp"
#include "platform/qt/QtPlatform.hpp"
#include "platform/qt/position/QtPositionChoice.hpp"
#include "platform/qt/media/QtSound.hpp"
#include "platform/qt/window/StageView.hpp"
#include "platform/qt/window/TreeDumper.hpp"

namespace {

// 480 x 800 as large as the screen allows with room for the desktop's panels.
QSize defaultWindowSize(const QSize& stage) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return stage;
    const QSize avail = screen->availableSize() * 0.9;
    return stage.scaled(avail, Qt::KeepAspectRatio).boundedTo(stage.scaled(stage * 2, Qt::KeepAspectRatio));
}

void scheduleScreenshot(StageView& view, const Options& o) {
    QTimer::singleShot(o.screenshotAfterMs, &view, [&view, file = o.screenshot] {
        if (!view.grab().save(file, "PNG")) std::fprintf(stderr, "quentaro: cannot write %s\n", qPrintable(file));
        QCoreApplication::exit(0);  // quit() would ask the window, which the app may refuse
    });
}

// The screen key named `text`; nothing when no screen has that key.
std::optional<ScreenKey> screenKey(const QString& text) {
    for (ScreenKey k : ScreenKey::all())
        if (QString::fromUtf8(k.text().data(), static_cast<qsizetype>(k.text().size())) == text) return k;
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    // The options are read before the window system is reached, so that --help works
    // without a display.
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    const CommandLine cl = parseCommandLine(args);
    if (!cl.error.isEmpty()) {
        std::fprintf(stderr, "quentaro: %s\n\n%s", qPrintable(cl.error), qPrintable(cl.helpText));
        return 2;
    }
    if (cl.help || cl.version) {
        std::fputs(qPrintable(cl.help ? cl.helpText : QStringLiteral("quentaro " QUENTARO_VERSION "\n")), stdout);
        return 0;
    }
    const Options& o = cl.options;
    const std::optional<ScreenKey> firstScreen = o.screen.isEmpty() ? std::nullopt : screenKey(o.screen);
    if (!o.screen.isEmpty() && !firstScreen) {
        std::fprintf(stderr, "quentaro: --screen wants a screen key such as Setting_Screen, not %s\n",
                     qPrintable(o.screen));
        return 2;
    }

    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // On X11 a repaint through shared memory waits for the display server to have read the
    // one before: a round trip and a wakeup more for every small repaint of a running trip.
    // The window's repaints are small and few, and go over the socket as they are.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quentaro"));
    QApplication::setApplicationVersion(QStringLiteral(QUENTARO_VERSION));

    PlatformConfig config;
    config.dataDir = o.dataDir;
    QtPlatform platform(config);
    // The position source and the sound the meter runs on.
    QString positionError;
    std::unique_ptr<rt::PositionSource> position = QtPositionChoice::parse(o.position, &positionError)
                                                       ->makeSource(o.replaySpeed, platform.assetDir(), &positionError);
    if (!position) {
        std::fprintf(stderr, "quentaro: %s\n", qPrintable(positionError));
        return 2;
    }
    QtSound sound(platform.assetDir());
    rt::Platform devices;
    devices.position = position.get();
    devices.sound = &sound;
    platform.install(devices);

    // The start's save reaches the device once the first frame has been painted, or as the
    // app ends, whichever comes first; a save or read in between writes it first.
    store::FileStore::holdWrites();
    QObject::connect(
        &platform.view(), &StageView::firstPainted, &app, [] { store::FileStore::releaseWrites(); },
        Qt::QueuedConnection);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { store::FileStore::releaseWrites(); });

    // The meter itself, or with --demo the runtime's demo scene.
    std::unique_ptr<DemoScene> demo;
    std::shared_ptr<Main> root;
    if (o.demo) {
        demo = std::make_unique<DemoScene>(platform.stage());
    } else {
        root = Main::create();
        platform.stage().addChild(root);  // the start runs as the root is attached
        if (firstScreen) Main::ms->switchTo(*firstScreen);
    }

    StageView& view = platform.view();
    view.setWindowTitle(QStringLiteral("Quentaro"));
    view.resize(o.windowSize.isEmpty() ? defaultWindowSize(QSize(480, 800)) : o.windowSize);

    std::optional<PaintLog> paintLog;
    if (!o.paintLog.isEmpty()) paintLog.emplace(view, o.paintLog);
    TreeDumper dumper(platform.stage(), o.dumpTree);
    QObject::connect(&view, &StageView::frameDone, &dumper, &TreeDumper::afterFrame);
    QObject::connect(&view, &StageView::treeDumpRequested, &dumper, &TreeDumper::dumpNow);
    if (!o.screenshot.isEmpty()) scheduleScreenshot(view, o);
    for (const Options::Wheel& w : o.wheels)
        QTimer::singleShot(w.atMs, &view, [&platform, p = rt::Point{w.at.x(), w.at.y()}, units = w.units] {
            platform.stage().wheel(p, units);
        });
    for (const Options::Tap& tap : o.taps)
        QTimer::singleShot(tap.atMs, &view, [&platform, p = rt::Point{tap.at.x(), tap.at.y()}] {
            platform.stage().pointerDown(p);
            platform.stage().pointerUp(p);
        });

    view.show();
    const int rc = QApplication::exec();
    demo.reset();
    return rc;
}
