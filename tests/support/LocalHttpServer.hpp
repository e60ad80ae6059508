#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (any free port) for tests of the web clients:
// scripted answers per path, a record of every request, and answers that misbehave on
// purpose (no answer, a closed connection, a cut-off or slow body). It runs on the
// calling thread's Qt event loop; a test spins that loop while it waits.
// One request per connection: every answer closes the connection after it.
#include <QTcpServer>

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QTcpSocket;

namespace support {

class LocalHttpServer {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    enum class Behaviour {
        Answer,    // the whole answer at once
        Hang,      // reads the request and never answers; the connection stays open
        Close,     // closes the connection without a byte of answer
        Truncate,  // announces the whole body's length, sends `truncateAt` bytes, closes
        Slow,      // sends the answer in pieces of `pieceBytes` every `pieceIntervalMs`
    };

    struct Reply {
        int status = 200;
        Fields headers;  // sent as given; Content-Length and Connection are added unless given
        std::string body;
        bool announceLength = true;  // false: no Content-Length, the closed connection ends the body
        Behaviour behaviour = Behaviour::Answer;
        std::size_t truncateAt = 0;
        std::size_t pieceBytes = 1;
        int pieceIntervalMs = 50;

        static Reply ok(std::string body, std::string contentType = "text/xml; charset=UTF-8");
        static Reply withStatus(int code, std::string body = {});
        // A body of exactly `bytes` bytes, `fill` repeated.
        static Reply sized(std::size_t bytes, char fill = 'x');
        static Reply misbehaving(Behaviour b);
    };

    struct Request {
        std::string method;
        std::string path;    // without the query
        std::string target;  // as on the request line, query included
        Fields query;        // decoded as a web form is ('+' is a blank)
        Fields headers;      // names as sent
        std::string body;

        std::optional<std::string> queryValue(const std::string& key) const;
        std::optional<std::string> header(const std::string& name) const;  // any case
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool listening() const { return server_.isListening(); }
    quint16 port() const { return server_.serverPort(); }
    std::string base() const;                        // "http://127.0.0.1:<port>"
    std::string url(const std::string& path) const;  // base() + path

    // The answer for a path (without the query); paths without one get a 404.
    void answer(const std::string& path, Reply reply) { replies_[path] = std::move(reply); }

    // Every complete request so far, in arrival order.
    const std::vector<Request>& requests() const { return requests_; }
    // Connections accepted so far (a request that never completed still counts).
    int connections() const { return connections_; }

private:
    struct Connection;
    void accept(QTcpSocket* socket);
    void readFrom(Connection& c);
    void respond(Connection& c, const Reply& reply);
    const Reply& replyFor(const std::string& path) const;

    QTcpServer server_;
    std::map<std::string, Reply> replies_;
    Reply notFound_ = Reply::withStatus(404, "not found");
    std::vector<Request> requests_;
    int connections_ = 0;
};

}  // namespace support
