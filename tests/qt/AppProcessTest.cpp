// The meter as the executable runs it, a process of its own on a data folder: the ways a
// desktop asks it to end save its state as the exit dialog's yes does, and a second start
// on the same folder ends at once without touching it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "QtTestApp.hpp"
#include "store/FileStore.hpp"

namespace {

// The record an earlier run left: only the count of starts, so that no privacy dialog
// waits and each start saves the count one higher.
void storeStarts(const QString& folder, int starts) {
    rt::Value record;
    record.set("startcounter", rt::Value(starts));
    ASSERT_TRUE(store::FileStoreProvider(folder.toStdString()).open("taximeter")->replaceAll("speichern", record));
}

QString stateFile(const QString& folder) { return folder + QStringLiteral("/taximeter.json"); }

// Read as plain bytes: opening a store here would tidy the folder under the running app.
bool holdsStarts(const QString& folder, int starts) {
    QFile f(stateFile(folder));
    return f.open(QIODevice::ReadOnly) && f.readAll().contains("\"startcounter\":" + QByteArray::number(starts));
}

class App {
public:
    explicit App(const QString& folder, const QStringList& options = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // No session bus: no reminder, push or analytics reaches the desktop of whoever runs the tests.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + folder + "/no-bus");
        process_.setProcessEnvironment(env);
        process_.start(QStringLiteral(QUENTARO_APP), QStringList{QStringLiteral("--data-dir"), folder} + options);
    }
    ~App() {
        if (process_.state() != QProcess::NotRunning) process_.kill();
        process_.waitForFinished(5000);
    }
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    void signal(int number) { ::kill(static_cast<pid_t>(process_.processId()), number); }
    bool ended(int maxMs = 30000) {
        return spinUntil([&] { return process_.state() == QProcess::NotRunning; }, maxMs);
    }
    // The exit code; -1 when a signal ended the process.
    int exitCode() const { return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1; }
    std::string errors() { return process_.readAllStandardError().toStdString(); }

private:
    QProcess process_;
};

TEST(AppProcess, EachEndSignalSavesTheStateAndEndsWithZero) {
    for (int number : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(number));
        QTemporaryDir dir;
        storeStarts(dir.path(), 4);
        App app(dir.path());
        ASSERT_TRUE(spinUntil([&] { return holdsStarts(dir.path(), 5); }, 30000)) << app.errors();
        // What the start saved goes: only the save at the end can write it again.
        ASSERT_TRUE(QFile::remove(stateFile(dir.path())));
        app.signal(number);
        ASSERT_TRUE(app.ended());
        EXPECT_EQ(app.exitCode(), 0) << app.errors();
        EXPECT_TRUE(holdsStarts(dir.path(), 5));
    }
}

struct FileMark {
    QByteArray bytes;
    ino_t inode = 0;
    timespec modified{};
};

FileMark mark(const QString& file) {
    FileMark m;
    QFile f(file);
    if (f.open(QIODevice::ReadOnly)) m.bytes = f.readAll();
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) == 0) {
        m.inode = st.st_ino;
        m.modified = st.st_mtim;
    }
    return m;
}

TEST(AppProcess, ASecondStartOnTheSameFolderSaysSoAndLeavesItAlone) {
    QTemporaryDir dir;
    storeStarts(dir.path(), 4);
    App first(dir.path());
    ASSERT_TRUE(spinUntil([&] { return holdsStarts(dir.path(), 5); }, 30000)) << first.errors();
    const FileMark before = mark(stateFile(dir.path()));
    const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files);

    App second(dir.path());
    ASSERT_TRUE(second.ended());
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_NE(second.errors().find("already runs on the data folder"), std::string::npos);
    const FileMark after = mark(stateFile(dir.path()));
    EXPECT_EQ(after.bytes, before.bytes);
    EXPECT_EQ(after.inode, before.inode) << "the file was replaced";
    EXPECT_EQ(after.modified.tv_sec, before.modified.tv_sec);
    EXPECT_EQ(after.modified.tv_nsec, before.modified.tv_nsec);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), filesBefore);

    // The kernel lets the lock go however the first app ends: after a kill the next start
    // runs on the folder.
    first.signal(SIGKILL);
    ASSERT_TRUE(first.ended());
    App third(dir.path());
    ASSERT_TRUE(spinUntil([&] { return holdsStarts(dir.path(), 6); }, 30000)) << third.errors();
    third.signal(SIGTERM);
    ASSERT_TRUE(third.ended());
    EXPECT_EQ(third.exitCode(), 0);
}

// A device that is always full: /dev/full, or, where this test may make devices, one of
// its own (a write through a rename would put a plain file in the device's place).
QString fullDevice(const QString& folder) {
    const QString own = folder + QStringLiteral("/full");
    if (::mknod(QFile::encodeName(own).constData(), S_IFCHR | 0600, makedev(1, 7)) == 0) return own;
    return QStringLiteral("/dev/full");
}

TEST(AppProcess, AnOutputFileThatCannotBeWrittenEndsTheStartWithAMessage) {
    QTemporaryDir dir;
    storeStarts(dir.path(), 4);
    const QString full = fullDevice(dir.path());
    const struct {
        QStringList options;
        const char* message;
    } cases[] = {
        {{"--screenshot", "/nonexistent/x.png"}, "cannot write the screenshot /nonexistent/x.png: "},
        {{"--dump-tree", full}, "cannot write the tree dump to "},
        {{"--dump-tree", dir.path() + "/missing/tree.txt"}, "cannot write the tree dump to "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        App app(dir.path(), c.options);
        ASSERT_TRUE(app.ended());
        EXPECT_EQ(app.exitCode(), 1);
        EXPECT_NE(app.errors().find(c.message), std::string::npos);
        EXPECT_TRUE(holdsStarts(dir.path(), 4)) << "the app did not start";
    }
    EXPECT_FALSE(QFileInfo(full).isFile()) << "the device was replaced by a file";
}

}  // namespace
