// The reminder after a real exit: the app's process has ended when the notification
// arrives on the desktop's service, about two seconds after the exit dialog's yes, with
// the newest route's destination; "off" and an end of the app in another way send none.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <vector>

#include "PrivateBus.hpp"
#include "QtTestApp.hpp"
#include "VO/RouteVO.hpp"
#include "store/FileStore.hpp"

namespace {

// The record an earlier run left: the routes' destinations newest first.
void storeRecord(const QString& folder, const std::vector<std::string>& destinations, const char* interval) {
    rt::Value record;
    record.set("startcounter", rt::Value(4));
    record.set("notification_route", rt::Value(true));
    record.set("notification_intervall", rt::Value(interval));
    rt::Value::Array routes;
    for (const std::string& d : destinations) {
        RouteVO r;
        r.zieladresse(d);
        routes.push_back(r.toValue());
    }
    record.set("routeArray", rt::Value(std::move(routes)));
    ASSERT_TRUE(store::FileStoreProvider(folder.toStdString()).open("taximeter")->replaceAll("speichern", record));
}

struct AppRun {
    QDateTime started, ended;
    int exitCode = -1;
};

AppRun runApp(const PrivateBus& bus, const QString& folder, const char* how) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    AppRun run;
    run.started = QDateTime::currentDateTime();
    p.start(QStringLiteral(QUENTARO_EXIT_RUNNER),
            {folder, QString::fromLatin1(how), QStringLiteral(QUENTARO_REMINDER)});
    // The event loop runs meanwhile, so that notifications are stamped as they arrive.
    spinUntil([&] { return p.state() == QProcess::NotRunning; }, 60000);
    run.ended = QDateTime::currentDateTime();
    if (p.state() != QProcess::NotRunning) p.kill();
    p.waitForFinished(5000);
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return run;
}

TEST(ReminderExit, ArrivesAfterTheAppHasEndedWithTheNewestDestination) {
    PrivateBus bus;
    SKIP_WITHOUT_DBUS(bus);
    QString error;
    ASSERT_TRUE(bus.startNotificationServer(&error)) << error.toStdString();
    QTemporaryDir off, other, on;
    storeRecord(off.path(), {"Off St. 1"}, "off");
    storeRecord(other.path(), {"Other St. 1"}, "weekly");
    storeRecord(on.path(), {"Newest St. 3\nTown", "Middle St. 2", "Oldest St. 1"}, "weekly");

    EXPECT_EQ(runApp(bus, off.path(), "dialog").exitCode, 0);
    EXPECT_EQ(runApp(bus, other.path(), "other").exitCode, 0);
    const AppRun run = runApp(bus, on.path(), "dialog");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(bus.notifyCalls().empty()) << "nothing before the app has ended";

    // Reminders of the earlier runs would have come first: only this one may arrive.
    ASSERT_TRUE(spinUntil([&] { return !bus.notifyCalls().empty(); }, 15000)) << "no reminder arrived";
    bus.sync();
    ASSERT_EQ(bus.notifyCalls().size(), 1u);
    const PrivateBus::NotifyCall& n = bus.notifyCalls()[0];
    EXPECT_EQ(n.title, QStringLiteral("Last saved route: "));
    EXPECT_EQ(n.body, QStringLiteral("Newest St. 3\nTown"));
    EXPECT_EQ(n.appName, QStringLiteral("Quentaro"));
    EXPECT_GT(n.when, run.ended);
    EXPECT_GE(run.started.msecsTo(n.when), 2000) << "two seconds after the exit at the earliest";
    // The app ends right after the yes: the reminder keeps most of its two seconds after
    // that, however long the start took.
    EXPECT_GE(run.ended.msecsTo(n.when), 1000) << "the helper waits for the reminder's time";
    EXPECT_LE(run.ended.msecsTo(n.when), 10000);
}

}  // namespace
