// Push through a UnifiedPush distributor on a private bus: registration under the app id
// with a kept token, the endpoint, a message's alert shown and its click reported with the
// payload, the app's reading of it (only a web link opens), and calls from anyone but
// the distributor, or for another token, ignored.
#include <gtest/gtest.h>

#include <QDBusConnectionInterface>
#include <QTemporaryDir>

#include "FakeDistributor.hpp"
#include "PrivateBus.hpp"
#include "QtTestApp.hpp"
#include "eigeneKlasse/MyPush.hpp"
#include "platform/qt/net/QtUnifiedPush.hpp"
#include "support/TestEnvironment.hpp"
#include "support/Fakes.hpp"

namespace {

const char* kAppId = "com.quentaro.PushTest";

struct Reports {
    std::vector<std::string> endpoints, failures, foreground, dismissed;
    rt::PushHandlers handlers() {
        rt::PushHandlers h;
        h.tokenRegistered = [this](const std::string& s) { endpoints.push_back(s); };
        h.registrationFailed = [this](const std::string& s) { failures.push_back(s); };
        h.foreground = [this](const std::string& s) { foreground.push_back(s); };
        h.resumed = [](const std::string&) {};
        h.alertDismissed = [this](const std::string& s) { dismissed.push_back(s); };
        return h;
    }
};

struct UnifiedPush : ::testing::Test {
    PrivateBus bus;
    QTemporaryDir dir;
    std::unique_ptr<FakeDistributor> distributor;
    Reports reports;

    void SetUp() override {
        SKIP_WITHOUT_DBUS(bus);
        distributor = std::make_unique<FakeDistributor>(bus.connect(QStringLiteral("distributor")));
    }
    QString tokenFile() const { return dir.filePath(QStringLiteral("push-token")); }
    std::unique_ptr<QtUnifiedPush> start(const QString& connection) {
        auto push = std::make_unique<QtUnifiedPush>(tokenFile(), bus.connect(connection));
        EXPECT_TRUE(push->supported());
        push->init(kAppId, "ignored", reports.handlers());
        return push;
    }
};

TEST(UnifiedPushAbsent, WithoutADistributorPushIsNotSupported) {
    PrivateBus bus;
    SKIP_WITHOUT_DBUS(bus);
    QTemporaryDir dir;
    QtUnifiedPush push(dir.filePath(QStringLiteral("push-token")), bus.connect(QStringLiteral("app")));
    EXPECT_FALSE(push.supported());
    Reports reports;
    push.init(kAppId, "", reports.handlers());
    EXPECT_FALSE(
        QDBusConnection(QStringLiteral("app")).interface()->isServiceRegistered(QString::fromLatin1(kAppId)).value());
}

TEST_F(UnifiedPush, RegistersUnderTheAppIdWithAKeptTokenAndReportsTheEndpoint) {
    auto push = start(QStringLiteral("app"));
    ASSERT_TRUE(spinUntil([&] { return !reports.endpoints.empty(); }));
    EXPECT_EQ(reports.endpoints, std::vector<std::string>{"https://push.example/up/ep1"});
    ASSERT_EQ(distributor->registrations.size(), 1u);
    EXPECT_EQ(distributor->registrations[0].service, QString::fromLatin1(kAppId));
    EXPECT_EQ(distributor->registrations[0].token.size(), 32);
    EXPECT_TRUE(reports.failures.empty());

    // The next run registers the same connection again.
    push.reset();
    auto again = start(QStringLiteral("app-again"));
    ASSERT_TRUE(spinUntil([&] { return reports.endpoints.size() == 2; }));
    EXPECT_EQ(distributor->registrations[1].token, distributor->registrations[0].token);
}

TEST_F(UnifiedPush, ARefusedOrImpossibleRegistrationIsReported) {
    distributor->accept = false;
    auto push = start(QStringLiteral("app"));
    ASSERT_TRUE(spinUntil([&] { return !reports.failures.empty(); }));
    EXPECT_EQ(reports.failures[0], "no network");

    // A second instance cannot have the app's bus name.
    Reports second;
    QtUnifiedPush other(tokenFile(), bus.connect(QStringLiteral("second")));
    other.init(kAppId, "", second.handlers());
    EXPECT_EQ(second.failures.size(), 1u);
    EXPECT_TRUE(reports.endpoints.empty());
}

TEST_F(UnifiedPush, AMessageShowsItsAlertAndAClickOnItReportsThePayload) {
    QString error;
    ASSERT_TRUE(bus.startNotificationServer(&error)) << error.toStdString();
    auto push = start(QStringLiteral("app"));
    ASSERT_TRUE(spinUntil([&] { return !reports.endpoints.empty(); }));

    const QByteArray payload =
        R"({"extras":{"title":"Fares","alert":"New prices & more","custom":"{\"u\":\"https://news.example/fares\"}"}})";
    distributor->send(payload);
    ASSERT_TRUE(spinUntil([&] { return !bus.notifyCalls().empty(); }));
    EXPECT_EQ(reports.foreground, std::vector<std::string>{payload.toStdString()});
    EXPECT_EQ(bus.notifyCalls()[0].title, QStringLiteral("Fares"));
    EXPECT_EQ(bus.notifyCalls()[0].body, QStringLiteral("New prices &amp; more"));
    EXPECT_TRUE(bus.notifyCalls()[0].actions.contains(QStringLiteral("default")));
    EXPECT_TRUE(reports.dismissed.empty());

    bus.sync();  // the alert's id is known
    bus.clickNotification(1);
    ASSERT_TRUE(spinUntil([&] { return !reports.dismissed.empty(); }));
    EXPECT_EQ(reports.dismissed[0], payload.toStdString());

    // A payload without an alert text shows nothing but still arrives.
    distributor->send(R"({"extras":{"custom":"{}"}})");
    ASSERT_TRUE(spinUntil([&] { return reports.foreground.size() == 2; }));
    bus.sync();
    EXPECT_EQ(bus.notifyCalls().size(), 1u);
}

TEST_F(UnifiedPush, OnlyTheDistributorWithTheTokenIsHeard) {
    auto push = start(QStringLiteral("app"));
    ASSERT_TRUE(spinUntil([&] { return !reports.endpoints.empty(); }));
    const QString service = QString::fromLatin1(kAppId);
    // Another program on the bus that knows the token.
    QDBusConnection intruder = bus.connect(QStringLiteral("intruder"));
    QDBusMessage endpoint = FakeDistributor::connectorCall(service, QStringLiteral("NewEndpoint"));
    endpoint << push->token() << QStringLiteral("https://evil.example/ep");
    intruder.send(endpoint);
    QDBusMessage message = FakeDistributor::connectorCall(service, QStringLiteral("Message"));
    message << push->token() << QByteArray(R"({"extras":{}})") << QString();
    intruder.send(message);
    // The connector answers no call; a ping answered means both have been delivered.
    intruder.call(QDBusMessage::createMethodCall(service, QStringLiteral("/org/unifiedpush/Connector"),
                                                 QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")),
                  QDBus::Block, 5000);
    // The distributor, but for another token; and a message beyond the size limit.
    distributor->send(R"({"extras":{}})", QStringLiteral("0123456789abcdef0123456789abcdef"));
    distributor->send(QByteArray(70 * 1024, ' ') + R"({"extras":{}})");
    // Something that does count, so that the ones before have surely been delivered.
    distributor->send(R"({"last":1})");
    ASSERT_TRUE(spinUntil([&] { return !reports.foreground.empty(); }));
    EXPECT_EQ(reports.foreground, std::vector<std::string>{R"({"last":1})"});
    EXPECT_EQ(reports.endpoints.size(), 1u);
}

// The app on top of it: registered, a dismissed alert's web link opens; any other link
// does not.
TEST_F(UnifiedPush, TheAppOpensOnlyTheWebLinkOfADismissedAlert) {
    QString error;
    ASSERT_TRUE(bus.startNotificationServer(&error)) << error.toStdString();
    support::EnvOverride appId("PUSH_APP_ID", kAppId);
    QtUnifiedPush push(tokenFile(), bus.connect(QStringLiteral("app")));
    support::FakeNotifications notifications;
    support::FakeUrlOpener urls;
    rt::Platform p;
    p.push = &push;
    p.notifications = &notifications;
    p.urls = &urls;
    rt::setPlatform(p);
    MyPush::resetForTest();
    MyPush::init();
    ASSERT_TRUE(spinUntil([] { return MyPush::supported; }));

    const char* links[] = {"file:///etc/passwd", "https://news.example/fares"};
    for (std::uint32_t i = 0; i < 2; ++i) {
        distributor->send(QByteArray(R"({"extras":{"alert":"News","custom":"{\"u\":\")") + links[i] + R"(\"}"}})");
        ASSERT_TRUE(spinUntil([&] { return bus.notifyCalls().size() == i + 1; }));
        bus.sync();
        bus.clickNotification(i + 1);
    }
    ASSERT_TRUE(spinUntil([&] { return !urls.opened.empty(); }));
    EXPECT_EQ(urls.opened, std::vector<std::string>{"https://news.example/fares"});
    rt::setPlatform({});
    MyPush::resetForTest();
}

}  // namespace
