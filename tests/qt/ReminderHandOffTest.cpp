// What the app hands to the reminder helper: read back whole, texts cut to their limits,
// and anything else on the helper's input refused; a helper that cannot run is reported.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "QtTestApp.hpp"
#include "platform/qt/desktop/DesktopEntry.hpp"
#include "platform/qt/desktop/ReminderHandOff.hpp"

TEST(ReminderHandOff, ARequestReadsBackAndAnythingElseIsRefused) {
    Reminder r;
    r.atMs = 1'457'161'451'000;
    r.replaces = 7;
    r.appName = QStringLiteral("Quentaro");
    r.title = QStringLiteral("Last saved route: ");
    r.body = QString(5000, QLatin1Char('a'));  // longer than a body may be
    const QByteArray request = ReminderHandOff::encode(r);
    ASSERT_LE(request.size(), ReminderHandOff::kMaxRequestBytes);
    const std::optional<Reminder> back = ReminderHandOff::decode(request);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->atMs, r.atMs);
    EXPECT_EQ(back->replaces, 7u);
    EXPECT_EQ(back->title, r.title);
    EXPECT_EQ(back->body.size(), ReminderHandOff::kMaxBody);

    for (const QByteArray& other : {QByteArray(), QByteArray("not a reminder"), request.left(request.size() - 3),
                                    QByteArray(ReminderHandOff::kMaxRequestBytes + 1, '\0')})
        EXPECT_FALSE(ReminderHandOff::decode(other)) << other.size();
}

// A helper that cannot run is reported, so that the app shows the reminder itself rather
// than lose it.
TEST(ReminderHandOff, AHelperThatCannotRunIsNotStarted) {
    QTemporaryDir dir;
    const QString noInterpreter = dir.filePath(QStringLiteral("no-interpreter"));
    QFile script(noInterpreter);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/nonexistent/interpreter\n");
    script.close();
    ASSERT_TRUE(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    Reminder r;
    r.title = QStringLiteral("Last saved route: ");
    for (const QString& program : {dir.filePath(QStringLiteral("missing")), dir.path(), noInterpreter})
        EXPECT_FALSE(ReminderHandOff::start(program, r)) << program.toStdString();
}

// The command a click on the reminder starts, as the app's .desktop file names it.
TEST(DesktopEntry, ExecIsSplitWithoutFieldCodesAndStartsTheApp) {
    QTemporaryDir dir;
    struct Case {
        const char* file;
        QStringList command;
    } cases[] = {
        {"[Desktop Entry]\nName=Quentaro\nExec=/opt/q/bin/quentaro\n", {"/opt/q/bin/quentaro"}},
        {"[Desktop Entry]\nExec=\"/opt/my apps/quentaro\" --data-dir d %U\n",
         {"/opt/my apps/quentaro", "--data-dir", "d"}},
        {"[Desktop Entry]\nExec=quentaro 100%%\n", {"quentaro", "100%"}},
        {"[Desktop Action New]\nExec=other\n[Desktop Entry]\nExec=quentaro\n", {"quentaro"}},
        {"[Desktop Entry]\nName=Quentaro\n", {}},
    };
    const QString file = dir.filePath(QStringLiteral("app.desktop"));
    for (const Case& c : cases) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.file);
        f.close();
        EXPECT_EQ(DesktopEntry::command(file), c.command) << c.file;
    }
    EXPECT_TRUE(DesktopEntry::command(dir.filePath(QStringLiteral("missing.desktop"))).isEmpty());

    const QString started = dir.filePath(QStringLiteral("started"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[Desktop Entry]\nExec=/bin/sh -c \"echo yes > '" + started.toUtf8() + "'\" %U\n");
    f.close();
    ASSERT_TRUE(DesktopEntry::launch(file, QStringLiteral("/nonexistent/quentaro")));
    EXPECT_TRUE(spinUntil([&] { return QFile::exists(started); }));
    EXPECT_FALSE(DesktopEntry::launch(QString(), QStringLiteral("/nonexistent/quentaro")));
}
