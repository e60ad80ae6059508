// The tests' local HTTP server, seen by a real client: what it records of a request, and
// that each way of misbehaving reaches the client as it should.
#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

#include "QtTestApp.hpp"
#include "support/LocalHttpServer.hpp"

namespace {

using support::LocalHttpServer;
using Behaviour = LocalHttpServer::Behaviour;

// A copy of what the reply said, so it stays usable after the reply is deleted. Check finished
// first: the defaults of a request that never ended look like NoError.
struct Got {
    bool finished = false;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray body;
};

// Sends one request with a plain client and waits for its end.
Got fetch(QNetworkAccessManager& net, const std::string& url, const QByteArray& postBody = {},
          int transferTimeoutMs = 3000) {
    QNetworkRequest r(QUrl(QString::fromStdString(url)));
    r.setTransferTimeout(transferTimeoutMs);
    // The padding is deliberate: the server must record the value as "yes", without the spaces.
    r.setRawHeader("X-Test", "  yes ");
    QNetworkReply* reply = nullptr;
    // isNull, not isEmpty: leaving the argument out sends a GET, while an empty but non-null array
    // would still send a POST.
    if (postBody.isNull()) {
        reply = net.get(r);
    } else {
        r.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        reply = net.post(r, postBody);
    }
    Got got;
    QObject::connect(reply, &QNetworkReply::finished, [&got, reply] {
        got.finished = true;
        got.error = reply->error();
        // Stays 0 when no status line arrived, since an invalid QVariant converts to 0.
        got.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        got.body = reply->readAll();
        // Deleted later because the reply is still emitting the signal that runs this lambda.
        reply->deleteLater();
    });
    // The limit lies above the transfer timeouts used here (300, 3000 and 10000 ms), so a silent
    // server ends in Qt's own timeout error before this wait gives up.
    spinUntil([&] { return got.finished; }, 20000);
    return got;
}

TEST(LocalHttpServer, RecordsEveryRequest) {
    LocalHttpServer server;
    ASSERT_TRUE(server.listening());
    server.answer("/a", LocalHttpServer::Reply::ok("<x/>"));
    QNetworkAccessManager net;

    // Each field tests one decoding rule: %2B is a literal plus, a bare + is a space, %C3%BC is
    // one UTF-8 letter, and "empty=" is present with an empty value. The target keeps the raw
    // text.
    const Got get = fetch(net, server.url("/a?k=v%2Bw&sp=a+b&u=%C3%BC&empty="));
    EXPECT_EQ(get.status, 200);
    EXPECT_EQ(get.body, "<x/>");
    const Got post = fetch(net, server.url("/form"), "name=value");
    EXPECT_EQ(post.status, 404) << "a path without an answer";

    ASSERT_EQ(server.requests().size(), 2u);
    const auto& g = server.requests()[0];
    EXPECT_EQ(g.method, "GET");
    EXPECT_EQ(g.path, "/a");
    EXPECT_EQ(g.target, "/a?k=v%2Bw&sp=a+b&u=%C3%BC&empty=");
    const LocalHttpServer::Fields query{{"k", "v+w"}, {"sp", "a b"}, {"u", "ü"}, {"empty", ""}};
    EXPECT_EQ(g.query, query);
    EXPECT_EQ(g.header("x-TEST"), "yes");
    // A missing field is nullopt, unlike "empty" above, which is there with an empty string.
    EXPECT_EQ(g.queryValue("missing"), std::nullopt);
    const auto& p = server.requests()[1];
    EXPECT_EQ(p.method, "POST");
    EXPECT_EQ(p.body, "name=value");
    // One manager reuses a connection that stays open, so a count of 2 means each request came
    // over its own.
    EXPECT_EQ(server.connections(), 2);
}

TEST(LocalHttpServer, MisbehavesOnPurpose) {
    auto truncated = LocalHttpServer::Reply::ok("0123456789");
    truncated.behaviour = Behaviour::Truncate;
    truncated.truncateAt = 4;
    auto slow = LocalHttpServer::Reply::ok("slow body");
    slow.behaviour = Behaviour::Slow;
    // The nine bytes of "slow body" go out as 2, 2, 2, 2 and 1, with 5 ms between pieces, far
    // inside the 10 s limit.
    slow.pieceBytes = 2;
    slow.pieceIntervalMs = 5;
    const struct {
        const char* what;
        LocalHttpServer::Reply reply;
        bool failure;
        QByteArray body;  // of a success
    } cases[] = {
        {"a body of N bytes", LocalHttpServer::Reply::sized(100000, 'z'), false, QByteArray(100000, 'z')},
        {"a slow body arrives whole", slow, false, "slow body"},
        {"a cut-off body", truncated, true, {}},
        {"a closed connection", LocalHttpServer::Reply::misbehaving(Behaviour::Close), true, {}},
        {"no answer", LocalHttpServer::Reply::misbehaving(Behaviour::Hang), true, {}},
        {"an error status", LocalHttpServer::Reply::withStatus(500, "oops"), true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh server and client for each case, so no open connection or recorded request
        // carries over from the one before.
        LocalHttpServer server;
        server.answer("/p", c.reply);
        QNetworkAccessManager net;
        // A short limit for the answer that never comes; time enough for the others.
        const bool hangs = c.reply.behaviour == Behaviour::Hang;
        const Got got = fetch(net, server.url("/p"), {}, hangs ? 300 : 10000);
        ASSERT_TRUE(got.finished);
        // Qt reports a status of 500 as an error too, so it shares the flag with broken transfers.
        EXPECT_EQ(got.error != QNetworkReply::NoError, c.failure) << got.error;
        if (!c.failure) {
            EXPECT_EQ(got.body, c.body);
        }
        // A client may send a request again after a closed connection.
        EXPECT_GE(server.requests().size(), 1u) << "the request is recorded whatever the answer";
    }
}

}  // namespace
