// The web client against a small server on 127.0.0.1: answers, failures, the transfer
// timeout, cancelling and how the query is encoded.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

#include <memory>
#include <optional>

#include "QtTestApp.hpp"
#include "platform/qt/QtWebClient.hpp"

namespace {

// Answers each request with a fixed response, or never when `response` is empty.
class TinyServer {
public:
    explicit TinyServer(QByteArray response) : response_(std::move(response)) {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    request_ += s->readAll();
                    if (!request_.contains("\r\n\r\n") || response_.isEmpty()) return;
                    s->write(response_);
                    s->disconnectFromHost();
                });
            }
        });
    }
    std::string url(const char* path = "/maps/api/geocode/xml") const {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
    }
    // The request line's target, e.g. "/path?a=1".
    QByteArray target() const { return request_.split(' ').value(1); }

private:
    QTcpServer server_;
    QByteArray response_;
    QByteArray request_;
};

QByteArray http(int status, const QByteArray& body) {
    return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/xml\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

struct Outcome {
    std::optional<std::string> answer, failure;
    bool settled() const { return answer || failure; }
};

rt::WebClient::Cancel send(QtWebClient& client, const rt::WebRequest& req, Outcome& out) {
    return client.send(req, [&out](const std::string& b) { out.answer = b; },
                       [&out](const std::string& r) { out.failure = r; });
}

}  // namespace

TEST(WebClient, DeliversTheBodyLaterOnTheEventLoop) {
    TinyServer server(http(200, "<GeocodeResponse><status>OK</status></GeocodeResponse>"));
    QtWebClient client;
    Outcome out;
    send(client, {server.url(), "GET", {{"latlng", "40.7,-74.0"}, {"sensor", "true"}}}, out);
    EXPECT_FALSE(out.settled());  // never inside send()
    ASSERT_TRUE(spinUntil([&] { return out.settled(); }));
    EXPECT_EQ(out.answer, "<GeocodeResponse><status>OK</status></GeocodeResponse>");
}

TEST(WebClient, QueryValuesArriveAsTheyWereGiven) {
    TinyServer server(http(200, "ok"));
    QtWebClient client;
    Outcome out;
    const std::vector<std::pair<std::string, std::string>> query = {
        {"latlng", "40.706751,-74.010101"}, {"q", "a+b c&d=e#f/ü%"}, {"language", "de"}};
    send(client, {server.url(), "GET", query}, out);
    ASSERT_TRUE(spinUntil([&] { return out.settled(); }));
    // Read back the way a web server reads a form query ('+' is a blank there).
    QByteArray raw = server.target();
    QByteArray rawQuery = raw.mid(raw.indexOf('?') + 1);
    QUrlQuery got(QString::fromLatin1(rawQuery.replace('+', ' ')));
    ASSERT_EQ(got.queryItems().size(), 3);
    for (const auto& [k, v] : query)
        EXPECT_EQ(got.queryItemValue(QString::fromStdString(k), QUrl::FullyDecoded).toStdString(), v) << k;
    EXPECT_TRUE(raw.startsWith("/maps/api/geocode/xml?"));
}

TEST(WebClient, Failures) {
    struct Case {
        const char* what;
        QByteArray response;  // of the local server; empty: it never answers
        const char* url;      // nullptr: the local server's
        std::string reason;   // expected, empty: any
    } cases[] = {
        {"error status", http(404, "missing"), nullptr, "HTTP 404"},
        {"server error", http(500, "oops"), nullptr, "HTTP 500"},
        {"no answer within the timeout", {}, nullptr, "timeout"},
        {"nobody listening", {}, "http://127.0.0.1:1/x", {}},
        {"not a web address", {}, "file:///etc/hostname", "bad address"},
        {"no address at all", {}, "", "bad address"},
    };
    for (const Case& c : cases) {
        TinyServer server(c.response);
        QtWebClient client(300);
        Outcome out;
        send(client, {c.url ? std::string(c.url) : server.url(), "GET", {}}, out);
        EXPECT_FALSE(out.settled()) << c.what;
        ASSERT_TRUE(spinUntil([&] { return out.settled(); })) << c.what;
        EXPECT_FALSE(out.answer) << c.what;
        ASSERT_TRUE(out.failure) << c.what;
        if (!c.reason.empty()) {
            EXPECT_EQ(*out.failure, c.reason) << c.what;
        }
    }
}

TEST(WebClient, CancelledRequestCallsNothing) {
    TinyServer server({});
    QtWebClient client;
    Outcome out;
    bool serverSawIt = false;
    auto cancel = send(client, {server.url(), "GET", {}}, out);
    spinUntil([&] { return serverSawIt = !server.target().isEmpty(); }, 2000);
    cancel();
    cancel();  // twice is harmless
    spinPosted();
    EXPECT_TRUE(serverSawIt);
    EXPECT_FALSE(out.settled());
}
