// Child process of the reminder exit test: the app as the executable starts it, on the
// data folder given, ended after a moment in one of two ways: "dialog" through the back
// key and the exit dialog's yes as a person ends it, "other" by ending the event loop as
// the platform would. Usage: exit_runner FOLDER dialog|other REMINDER_PROGRAM
#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>

#include "Items/Alerts/Alert_Yes.hpp"
#include "Main.hpp"
#include "platform/qt/QtPlatform.hpp"
#include "platform/qt/window/StageView.hpp"
#include "runtime/Stage.hpp"

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[2], "dialog") != 0 && std::strcmp(argv[2], "other") != 0)) {
        std::fprintf(stderr, "usage: exit_runner FOLDER dialog|other REMINDER_PROGRAM\n");
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quentaro"));
    PlatformConfig config;
    config.dataDir = QString::fromLocal8Bit(argv[1]);
    config.reminderProgram = QString::fromLocal8Bit(argv[3]);
    QtPlatform platform(config);
    platform.install();
    std::shared_ptr<Main> root = Main::create();
    platform.stage().addChild(root);
    platform.view().resize(480, 800);
    platform.view().show();

    rt::Stage& stage = platform.stage();
    QTimer pressYes;
    if (std::strcmp(argv[2], "dialog") == 0) {
        QTimer::singleShot(300, &app, [&stage, &pressYes] {
            stage.keyDown(rt::kBackKey);
            pressYes.start(100);
        });
        // Yes sits at (120, 670) once the exit dialog has slid in.
        QObject::connect(&pressYes, &QTimer::timeout, &app, [&stage, &pressYes] {
            const rt::Point yes{120, 670};
            for (auto* o = stage.hitTest(yes).get(); o; o = o->parent()) {
                const auto* dialog = dynamic_cast<const Alert_Yes*>(o);
                if (!dialog) continue;
                if (dialog->y() != 0) return;
                pressYes.stop();
                stage.pointerDown(yes);
                stage.pointerUp(yes);
                return;
            }
        });
    } else {
        QTimer::singleShot(800, &app, [] { QCoreApplication::exit(0); });
    }
    QTimer::singleShot(20000, &app, [] { QCoreApplication::exit(3); });  // never hangs a test
    return QApplication::exec();
}
