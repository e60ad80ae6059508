// The executable: command line, the Qt backend, and what the window shows.
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <optional>

#include "Main.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/ScreenKeys.hpp"
#include "eigeneKlasse/Settings.hpp"
#include "shell/CommandLine.hpp"
#include "shell/DemoScene.hpp"
#include "shell/PaintLog.hpp"
#include "shell/SecondStart.hpp"
#include "store/FolderLock.hpp"
#include "platform/qt/QtPlatform.hpp"
#include "platform/qt/desktop/LogRedaction.hpp"
#include "platform/qt/position/QtPositionChoice.hpp"
#include "platform/qt/media/QtSound.hpp"
#include "platform/qt/window/OutputFile.hpp"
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

// Exit codes beside 0: 2 for wrong arguments, this one for what the run could not do.
constexpr int kCannotRun = 1;

// Empty, or why the PNG could not be written.
QString writePng(const QImage& image, const QString& file) {
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return QStringLiteral("the image could not be encoded");
    return OutputFile::write(file, png);
}

// Says why the screenshot cannot be written; true when there is a reason.
bool screenshotFails(const QString& file, const QString& error) {
    if (error.isEmpty()) return false;
    std::fprintf(stderr, "quentaro: cannot write the screenshot %s: %s\n", qPrintable(file), qPrintable(error));
    return true;
}

void scheduleScreenshot(StageView& view, const Options& o) {
    QTimer::singleShot(o.screenshotAfterMs, &view, [&view, file = o.screenshot] {
        const bool failed = screenshotFails(file, writePng(view.grab().toImage(), file));
        // exit(), as quit() would ask the window, which the app may refuse.
        QCoreApplication::exit(failed ? kCannotRun : 0);
    });
}

// One meter per data folder: a second start says so and leaves the folder's files alone.
bool ownDataFolder(const QString& folder) {
    std::string error;
    switch (store::lockForThisProcess(QFile::encodeName(folder).toStdString(), &error)) {
    case store::FolderLock::Taken:
        return true;
    case store::FolderLock::Unavailable:
        std::fprintf(stderr, "quentaro: cannot lock %s; a second start on this folder is not stopped\n", error.c_str());
        return true;
    case store::FolderLock::HeldElsewhere:
        break;
    }
    std::fprintf(stderr,
                 "quentaro: Quentaro already runs on the data folder %s. This start ends and leaves it alone.\n",
                 qPrintable(folder));
    // Where no one could see the dialog it would wait for ever.
    const QString qpa = QGuiApplication::platformName();
    if (qpa != QLatin1String("offscreen") && qpa != QLatin1String("minimal")) {
        const std::string file = QFile::encodeName(folder).toStdString() + "/taximeter.json";
        QMessageBox::information(nullptr, QStringLiteral("Quentaro"),
                                 SecondStart::text(folder, file, QLocale::system().uiLanguages()));
    }
    return false;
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

    LogRedaction::install();
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // On X11 a repaint through shared memory waits for the display server to have read the
    // one before: a round trip and a wakeup more for every small repaint of a running trip.
    // The window's repaints are small and few, and go over the socket as they are.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quentaro"));
    QApplication::setApplicationVersion(QStringLiteral(QUENTARO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(QUENTARO_APP_ID));

    PlatformConfig config;
    config.dataDir = o.dataDir;
    config.pushRegisterBase = QString::fromStdString(Settings::pushRegisterBase());
    QtPlatform platform(config);
    if (!o.demo && !ownDataFolder(platform.dataDir())) return kCannotRun;
    if (!o.screenshot.isEmpty() && screenshotFails(o.screenshot, OutputFile::probe(o.screenshot))) return kCannotRun;
    TreeDumper dumper(platform.stage(), o.dumpTree);
    std::optional<PaintLog> paintLog;
    if (!o.paintLog.isEmpty()) paintLog.emplace(platform.view(), o.paintLog);
    if (!dumper.writeFirst()) return kCannotRun;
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
    // The installed theme icon where there is one, else the app's own taxi picture.
    view.setWindowIcon(QIcon::fromTheme(QStringLiteral(QUENTARO_APP_ID),
                                        QIcon(platform.assetDir() + QStringLiteral("/pictures/Taxipng.svg"))));
    view.resize(o.windowSize.isEmpty() ? defaultWindowSize(QSize(480, 800)) : o.windowSize);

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
