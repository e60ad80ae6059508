// The push endpoint reaches the app's push server: what the server receives, a
// registration it took not sent again at the next start, one that failed sent again, and
// no registration without a safe server.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "FakeDistributor.hpp"
#include "PrivateBus.hpp"
#include "QtTestApp.hpp"
#include "platform/qt/net/PushRegistration.hpp"
#include "platform/qt/net/QtUnifiedPush.hpp"
#include "support/LocalHttpServer.hpp"

namespace {

using support::LocalHttpServer;

const QString kEndpoint = QStringLiteral("https://push.example/up/ep1?token=c4p4b1l1ty");
const PushRegistration::Tags kTags = {{"version", "1.0"}};

struct PushRegistrationTest : ::testing::Test {
    LocalHttpServer server;
    QTemporaryDir dir;
    QString doneFile() const { return dir.filePath(QStringLiteral("push-registered")); }
    QString base() const { return QString::fromStdString(server.base()); }
    // One start of the app: the endpoint arrives and is registered.
    void start(const QString& endpoint = kEndpoint, const PushRegistration::Tags& tags = kTags) {
        PushRegistration r(base(), doneFile());
        ASSERT_TRUE(r.configured());
        r.send(endpoint, tags);
        ASSERT_TRUE(spinUntil([&] { return !r.busy(); }));
    }
};

TEST_F(PushRegistrationTest, TheServerGetsTheEndpointWithItsVersionTagOnce) {
    server.answer("/register", LocalHttpServer::Reply::withStatus(201));
    start();
    ASSERT_EQ(server.requests().size(), 1u);
    const auto& r = server.requests()[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(r.body)).object();
    EXPECT_EQ(body.value(QStringLiteral("endpoint")).toString(), kEndpoint);
    EXPECT_EQ(body.value(QStringLiteral("tags")).toObject(), (QJsonObject{{QStringLiteral("version"), "1.0"}}));
    EXPECT_EQ(body.size(), 2);

    start();  // the next start: the server has it
    EXPECT_EQ(server.requests().size(), 1u);
    start(QStringLiteral("https://push.example/up/ep2"));  // a new endpoint
    start(kEndpoint, {{"version", "1.1"}});                // a new version
    EXPECT_EQ(server.requests().size(), 3u);

    QFile kept(doneFile());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_FALSE(kept.readAll().contains("push.example"));  // the folder keeps no endpoint
}

TEST_F(PushRegistrationTest, AFailedRegistrationIsSentAgainAtTheNextStart) {
    struct Case {
        const char* what;
        LocalHttpServer::Reply reply;
    } cases[] = {
        {"server error", LocalHttpServer::Reply::withStatus(500)},
        {"redirect, not followed", LocalHttpServer::Reply::withStatus(302)},
        {"connection closed", LocalHttpServer::Reply::misbehaving(LocalHttpServer::Behaviour::Close)},
    };
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.answer("/register", c.reply);
        start();
        EXPECT_GT(server.requests().size(), sent);  // a closed connection Qt itself tries twice
        sent = server.requests().size();
    }
    server.answer("/register", LocalHttpServer::Reply::withStatus(204));
    start();
    start();
    EXPECT_EQ(server.requests().size(), sent + 1);
}

TEST_F(PushRegistrationTest, NoServerOrAnUnsafeOneRegistersNothing) {
    for (const char* base : {"", "http://push.example", "ftp://127.0.0.1", "not a url"}) {
        PushRegistration r(QString::fromLatin1(base), doneFile());
        EXPECT_FALSE(r.configured()) << base;
        r.send(kEndpoint, kTags);
        EXPECT_FALSE(r.busy()) << base;
    }
    PushRegistration r(base(), doneFile());
    r.send(QString(), kTags);  // no endpoint yet
    EXPECT_FALSE(r.busy());
}

// The endpoint that the distributor hands over is the one the server receives when the
// app sends its tags.
TEST(PushRegistrationThroughTheDistributor, TheDistributorsEndpointIsRegistered) {
    PrivateBus bus;
    SKIP_WITHOUT_DBUS(bus);
    LocalHttpServer server;
    server.answer("/register", LocalHttpServer::Reply::withStatus(200));
    QTemporaryDir dir;
    FakeDistributor distributor(bus.connect(QStringLiteral("distributor")));
    QtUnifiedPush push(dir.filePath(QStringLiteral("push-token")), bus.connect(QStringLiteral("app")),
                       QString::fromStdString(server.base()), dir.filePath(QStringLiteral("push-registered")));
    push.sendTags(kTags);  // before the endpoint: nothing to register
    std::string endpoint;
    rt::PushHandlers h;
    h.tokenRegistered = [&](const std::string& e) {
        endpoint = e;
        push.sendTags(kTags);
    };
    push.init("com.quentaro.PushTest", "", h);
    ASSERT_TRUE(spinUntil([&] { return server.requests().size() == 1 && !push.registration().busy(); }));
    const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(server.requests()[0].body)).object();
    EXPECT_EQ(body.value(QStringLiteral("endpoint")).toString().toStdString(), endpoint);
    EXPECT_EQ(endpoint, "https://push.example/up/ep1");
}

}  // namespace
