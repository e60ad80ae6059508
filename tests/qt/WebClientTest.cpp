// The web client against the local server on 127.0.0.1: answers, failures, the time and
// size limits, cancelling and how the query is encoded.
#include <gtest/gtest.h>

#include <QUrlQuery>

#include <memory>
#include <optional>

#include "QtTestApp.hpp"
#include "platform/qt/net/QtWebClient.hpp"
#include "support/LocalHttpServer.hpp"

namespace {

using support::LocalHttpServer;
using Behaviour = LocalHttpServer::Behaviour;

// The path each request to the local server uses; tests register a reply under it and build the
// address from it, so both sides must keep using this one constant.
const char* kPath = "/maps/api/geocode/xml";

// Collects what the two callbacks of one request report. Both fields are optional so that a
// callback that never came differs from one that came with an empty text, and a test can tell
// which of the two was called.
struct Outcome {
    std::optional<std::string> answer, failure;
    bool settled() const { return answer || failure; }
};

// Starts a request whose callbacks write into out. They hold it by reference, so out has to stay
// alive for as long as a callback can still come. The returned function cancels the request; most
// tests drop it and wait for out.settled() instead.
rt::WebClient::Cancel send(QtWebClient& client, const rt::WebRequest& req, Outcome& out) {
    return client.send(
        req, [&out](const std::string& b) { out.answer = b; }, [&out](const std::string& r) { out.failure = r; });
}

}  // namespace

TEST(WebClient, DeliversTheBodyLaterOnTheEventLoop) {
    LocalHttpServer server;
    server.answer(kPath, LocalHttpServer::Reply::ok("<GeocodeResponse><status>OK</status></GeocodeResponse>"));
    QtWebClient client;
    Outcome out;
    send(client, {server.url(kPath), "GET", {{"latlng", "40.7,-74.0"}, {"sensor", "true"}}}, out);
    EXPECT_FALSE(out.settled());  // never inside send()
    ASSERT_TRUE(spinUntil([&] { return out.settled(); }));
    EXPECT_EQ(out.answer, "<GeocodeResponse><status>OK</status></GeocodeResponse>");
}

// Each odd character here would change the query if it were sent raw: '&' would split the pair,
// '#' would end the query and start a fragment, '%' would begin an escape, and '+' would be read
// back as a blank.
TEST(WebClient, QueryValuesArriveAsTheyWereGiven) {
    LocalHttpServer server;
    server.answer(kPath, LocalHttpServer::Reply::ok("ok"));
    QtWebClient client;
    Outcome out;
    const std::vector<std::pair<std::string, std::string>> query = {
        {"latlng", "40.706751,-74.010101"}, {"q", "a+b c&d=e#f/ü%"}, {"language", "de"}};
    send(client, {server.url(kPath), "GET", query}, out);
    ASSERT_TRUE(spinUntil([&] { return out.settled(); }));
    // The server reads the query the way a web server reads a form ('+' is a blank there).
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].path, kPath);
    // Comparing the whole list also checks that the pairs keep their order and that none is added
    // or lost.
    EXPECT_EQ(server.requests()[0].query, query);
}

TEST(WebClient, FailuresAndLimits) {
    // A short time limit only where it is what the case is about: elsewhere a busy
    // machine must not turn the expected failure into a timeout.
    constexpr int kShortMs = 300;
    constexpr qint64 kMaxBytes = 1000;
    // 200 bytes at one byte every 10 ms take 2000 ms, well past the 300 ms limit. Since data
    // arrives all the time, a limit on silence alone would not trigger; this case needs one on the
    // whole request.
    auto slow = LocalHttpServer::Reply::ok(std::string(200, 's'));
    slow.behaviour = Behaviour::Slow;  // data keeps coming, the whole takes 2 s
    slow.pieceBytes = 1;
    slow.pieceIntervalMs = 10;
    auto truncated = LocalHttpServer::Reply::ok("<GeocodeResponse><status>OK</status></GeocodeResponse>");
    truncated.behaviour = Behaviour::Truncate;
    truncated.truncateAt = 20;
    // One byte over the limit, 1001 against 1000, and with no length announced, so the client can
    // only notice it by counting what has arrived.
    auto unannounced = LocalHttpServer::Reply::sized(kMaxBytes + 1);
    unannounced.announceLength = false;
    // One row per failure. For url, nullptr and "" differ: the first means the local server, the
    // second is passed on as an address and has to be refused. Rows without timeoutMs get the
    // client's normal limit, and an empty reason accepts whatever text the failure carries.
    struct Case {
        const char* what;
        LocalHttpServer::Reply reply;
        const char* url;     // nullptr: the local server's
        std::string reason;  // expected, empty: any
        int timeoutMs = QtWebClient::kTimeoutMs;
    } cases[] = {
        {"error status", LocalHttpServer::Reply::withStatus(404, "missing"), nullptr, "HTTP 404"},
        {"server error", LocalHttpServer::Reply::withStatus(500, "oops"), nullptr, "HTTP 500"},
        {"no answer within the time limit", LocalHttpServer::Reply::misbehaving(Behaviour::Hang), nullptr, "timeout",
         kShortMs},
        {"an answer still coming at the time limit", slow, nullptr, "timeout", kShortMs},
        {"an announced answer beyond the size limit", LocalHttpServer::Reply::sized(3 << 20), nullptr,
         "answer too large"},
        {"an unannounced answer beyond the size limit", unannounced, nullptr, "answer too large"},
        {"a cut-off answer", truncated, nullptr, {}},
        {"a closed connection", LocalHttpServer::Reply::misbehaving(Behaviour::Close), nullptr, {}},
        {"nobody listening", {}, "http://127.0.0.1:1/x", {}},
        {"not a web address", {}, "file:///etc/hostname", "bad address"},
        {"no address at all", {}, "", "bad address"},
    };
    // Server, client and outcome are new for each case, so a hanging or broken connection from one
    // row cannot affect the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalHttpServer server;
        server.answer(kPath, c.reply);
        QtWebClient client(c.timeoutMs, kMaxBytes);
        Outcome out;
        send(client, {c.url ? std::string(c.url) : server.url(kPath), "GET", {{"key", "secret-key"}}}, out);
        // This holds for refused addresses too: "bad address" needs no network, yet it must still
        // be reported after send() has returned.
        EXPECT_FALSE(out.settled());
        ASSERT_TRUE(spinUntil([&] { return out.settled(); }, 20000));
        EXPECT_FALSE(out.answer);
        // Has to be an ASSERT, because the lines below dereference the failure.
        ASSERT_TRUE(out.failure);
        if (!c.reason.empty()) {
            EXPECT_EQ(*out.failure, c.reason);
        }
        // Every case sends key=secret-key in its query, so a reason that quoted the address would
        // contain "secret".
        EXPECT_EQ(out.failure->find("secret"), std::string::npos) << "the reason holds no part of the address";
    }
}

// The limit is inclusive: exactly 1000 bytes pass, while the 1001 bytes in the test above fail.
// Both ways of ending a body are tried, as the size is known beforehand in only one of them.
TEST(WebClient, AnAnswerUpToTheSizeLimitArrivesWhole) {
    for (bool announced : {true, false}) {
        SCOPED_TRACE(announced ? "with its length" : "ended by the closed connection");
        LocalHttpServer server;
        auto reply = LocalHttpServer::Reply::sized(1000, 'a');
        reply.announceLength = announced;
        server.answer(kPath, reply);
        QtWebClient client(QtWebClient::kTimeoutMs, 1000);
        Outcome out;
        send(client, {server.url(kPath), "GET", {}}, out);
        ASSERT_TRUE(spinUntil([&] { return out.settled(); }));
        EXPECT_EQ(out.answer, std::string(1000, 'a'));
    }
}

TEST(WebClient, CancelledRequestCallsNothing) {
    LocalHttpServer server;
    server.answer(kPath, LocalHttpServer::Reply::misbehaving(Behaviour::Hang));
    QtWebClient client;
    Outcome out;
    bool serverSawIt = false;
    auto cancel = send(client, {server.url(kPath), "GET", {}}, out);
    // Waits until the request has reached the server, so that cancel() meets one that is under
    // way. The flag keeps the result for the check further down, and after the wait runs out the
    // test still goes on to cancel.
    spinUntil([&] { return serverSawIt = !server.requests().empty(); }, 2000);
    cancel();
    cancel();  // twice is harmless
    // Gives work queued by the cancelling a chance to run, so that a late callback would show up
    // in out before the check.
    spinPosted();
    EXPECT_TRUE(serverSawIt);
    EXPECT_FALSE(out.settled());
}
