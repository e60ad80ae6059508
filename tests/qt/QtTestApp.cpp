/*
 * Provides the QApplication that the test program shares, plus helpers that pump its event loop
 * and read or write whole files. A global test environment registered during static initialisation
 * creates the application before the first test and deletes it after the last, so the pumping
 * helpers are for use inside tests.
 */
#include "QtTestApp.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>

namespace {

// The widgets need a QApplication, made before the first test runs.
class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (QCoreApplication::instance()) return;
        // Qt picks its platform plugin while the QApplication is constructed, so this has to come
        // first; a platform already chosen in the environment is kept.
        qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
        // QApplication keeps references to argc and argv, which must therefore outlive this
        // function.
        static int argc = 1;
        static char name[] = "qt_tests";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

private:
    QApplication* app_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace

bool spinUntil(const std::function<bool()>& done, int maxMs) {
    QDeadlineTimer deadline(maxMs);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    // Asked once more, so a condition met in the last round before the deadline still counts.
    return done();
}

void spinPosted() {
    // Further rounds deliver what the handlers of an earlier round post.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
