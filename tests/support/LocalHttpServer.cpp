/*
 * Serves prepared replies to real HTTP clients on the loopback interface and records each complete
 * request. A new connection goes to accept(), its bytes collect in readFrom() until head and body
 * are whole, and respond() then sends the reply registered for the path, or the not-found reply.
 * One connection carries one request. A reply may also hang, close early, stop short or trickle,
 * so that a client's error handling can be tested. It all runs on Qt signals, so the thread's
 * event loop must turn for anything to be served.
 */
#include "support/LocalHttpServer.hpp"

#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>

namespace support {

namespace {

bool sameName(const std::string& a, const std::string& b) {
    // The four-iterator form also compares lengths, so "Host" does not match "Hosts". The casts
    // are needed because std::tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Returns the first match when a name occurs twice. Header names are compared without regard to
// case, query keys exactly.
std::optional<std::string> find(const LocalHttpServer::Fields& fields, const std::string& name, bool anyCase) {
    for (const auto& [k, v] : fields)
        if (anyCase ? sameName(k, name) : k == name) return v;
    return std::nullopt;
}

const char* reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        // The status line still gets a phrase for codes not listed here.
        return "Status";
    }
}

std::string trimmed(std::string s) {
    const auto blank = [](unsigned char ch) { return ch == ' ' || ch == '\t'; };
    while (!s.empty() && blank(s.back())) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && blank(s[i])) ++i;
    return s.substr(i);
}

// The query of a request target, decoded the way a web server reads a form.
LocalHttpServer::Fields decodedQuery(const std::string& target) {
    LocalHttpServer::Fields out;
    const auto q = target.find('?');
    if (q == std::string::npos) return out;
    QByteArray raw = QByteArray::fromStdString(target.substr(q + 1));
    // Plus signs become spaces before the percent decoding, so an encoded plus survives:
    // "q=1+2%2B3" gives "1 2+3". QUrlQuery itself leaves a plus as it is.
    raw.replace('+', ' ');
    const QUrlQuery query(QString::fromLatin1(raw));
    for (const auto& [k, v] : query.queryItems(QUrl::FullyDecoded)) out.emplace_back(k.toStdString(), v.toStdString());
    return out;
}

}  // namespace

LocalHttpServer::Reply LocalHttpServer::Reply::ok(std::string body, std::string contentType) {
    Reply r;
    r.headers = {{"Content-Type", std::move(contentType)}};
    r.body = std::move(body);
    return r;
}

LocalHttpServer::Reply LocalHttpServer::Reply::withStatus(int code, std::string body) {
    Reply r;
    r.status = code;
    r.headers = {{"Content-Type", "text/plain"}};
    r.body = std::move(body);
    return r;
}

LocalHttpServer::Reply LocalHttpServer::Reply::sized(std::size_t bytes, char fill) {
    return ok(std::string(bytes, fill), "application/octet-stream");
}

LocalHttpServer::Reply LocalHttpServer::Reply::misbehaving(Behaviour b) {
    Reply r;
    // Only the behaviour is set; status, headers and body keep their defaults. Hang and Close
    // never look at them.
    r.behaviour = b;
    return r;
}

std::optional<std::string> LocalHttpServer::Request::queryValue(const std::string& key) const {
    return find(query, key, false);
}

std::optional<std::string> LocalHttpServer::Request::header(const std::string& name) const {
    return find(headers, name, true);
}

// What one connection has received so far.
struct LocalHttpServer::Connection {
    QTcpSocket* socket = nullptr;
    // Grows over several reads, as a request may arrive in any number of pieces.
    QByteArray received;
    bool answered = false;  // a request was complete; anything after it is ignored
};

LocalHttpServer::LocalHttpServer() {
    // Port 0 lets the system pick a free one, so servers in parallel tests do not collide; base()
    // reports the port chosen.
    server_.listen(QHostAddress::LocalHost, 0);
    // One signal may stand for several waiting connections, hence the loop until none is left.
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
        while (QTcpSocket* s = server_.nextPendingConnection()) accept(s);
    });
}

LocalHttpServer::~LocalHttpServer() {
    server_.close();
    // The sockets' handlers reach into this object: end them before the members go.
    for (QTcpSocket* s : server_.findChildren<QTcpSocket*>()) {
        // Must come before abort(), which would otherwise emit disconnected() and run the handlers
        // during the teardown.
        QObject::disconnect(s, nullptr, nullptr, nullptr);
        s->abort();
        delete s;
    }
}

std::string LocalHttpServer::base() const { return "http://127.0.0.1:" + std::to_string(port()); }

std::string LocalHttpServer::url(const std::string& path) const { return base() + path; }

const LocalHttpServer::Reply& LocalHttpServer::replyFor(const std::string& path) const {
    const auto it = replies_.find(path);
    return it == replies_.end() ? notFound_ : it->second;
}

void LocalHttpServer::accept(QTcpSocket* socket) {
    ++connections_;
    // The readyRead handler holds the only lasting reference, so this state lives exactly as long
    // as the socket's connection to it.
    auto c = std::make_shared<Connection>();
    c->socket = socket;
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, c] { readFrom(*c); });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

void LocalHttpServer::readFrom(Connection& c) {
    c.received += c.socket->readAll();
    if (c.answered) return;
    const qsizetype headEnd = c.received.indexOf("\r\n\r\n");
    // The head is not complete yet; the next readyRead tries again with more bytes.
    if (headEnd < 0) return;

    Request req;
    const QList<QByteArray> lines = c.received.left(headEnd).split('\n');
    // "GET /a?x=1 HTTP/1.1" gives the method "GET" and the target "/a?x=1". value() yields an
    // empty array for a missing part, where indexing would be out of range.
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    req.method = requestLine.value(0).toStdString();
    req.target = requestLine.value(1).toStdString();
    // Without a question mark find() returns npos, and substr() then takes the whole target.
    req.path = req.target.substr(0, req.target.find('?'));
    req.query = decodedQuery(req.target);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const std::string line = lines[i].trimmed().toStdString();
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        req.headers.emplace_back(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
    }
    const std::string length = req.header("Content-Length").value_or("0");
    std::size_t bodyLength = 0;
    std::from_chars(length.data(), length.data() + length.size(), bodyLength);  // unreadable: no body
    const QByteArray rest = c.received.mid(headEnd + 4);
    // Nothing has been recorded yet, so the next read can parse the request again from the start.
    // With a Content-Length of 10 and 6 bytes here, the request waits for the other 4.
    if (static_cast<std::size_t>(rest.size()) < bodyLength) return;  // more of the body is on its way
    req.body = rest.left(static_cast<qsizetype>(bodyLength)).toStdString();

    c.answered = true;
    // Recorded before the reply, so a test also sees requests that are left hanging or cut off.
    requests_.push_back(req);
    respond(c, replyFor(req.path));
}

void LocalHttpServer::respond(Connection& c, const Reply& reply) {
    QTcpSocket* socket = c.socket;
    switch (reply.behaviour) {
    case Behaviour::Hang:
        // The socket stays open and silent until the client gives up or the server is destroyed.
        return;
    case Behaviour::Close:
        socket->disconnectFromHost();
        return;
    default:
        break;
    }

    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonPhrase(reply.status) + "\r\n";
    for (const auto& [k, v] : reply.headers) head += k + ": " + v + "\r\n";
    // The length is that of the full body, also for Truncate and Slow, so a client can tell that
    // bytes are lacking. A length given in the reply's own headers wins.
    if (reply.announceLength && !find(reply.headers, "Content-Length", true))
        head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    if (!find(reply.headers, "Connection", true)) head += "Connection: close\r\n";
    head += "\r\n";
    socket->write(head.data(), static_cast<qint64>(head.size()));

    if (reply.behaviour == Behaviour::Truncate) {
        // With a body of 100 bytes and truncateAt 10, the head announces 100 and only 10 follow.
        // The minimum keeps the write inside a shorter body.
        const std::size_t n = std::min(reply.truncateAt, reply.body.size());
        socket->write(reply.body.data(), static_cast<qint64>(n));
        socket->disconnectFromHost();
        return;
    }
    if (reply.behaviour == Behaviour::Slow) {
        // The timer belongs to the socket: a client that gives up ends the trickle.
        auto* timer = new QTimer(socket);
        auto sent = std::make_shared<std::size_t>(0);
        // Copied because `reply` is only a reference, while the timer goes on after this call
        // returns.
        const std::string body = reply.body;
        // A piece of zero bytes would never reach the end of the body.
        const std::size_t piece = std::max<std::size_t>(1, reply.pieceBytes);
        QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body, piece] {
            if (socket->state() != QAbstractSocket::ConnectedState) return timer->stop();
            // The last piece may be shorter: 10 bytes in pieces of 4 go out as 4, 4 and 2. An
            // empty body ends at the first tick.
            const std::size_t n = std::min(piece, body.size() - *sent);
            socket->write(body.data() + *sent, static_cast<qint64>(n));
            *sent += n;
            if (*sent == body.size()) {
                timer->stop();
                socket->disconnectFromHost();
            }
        });
        // The head is written at once, the first piece of the body only after one interval.
        timer->start(reply.pieceIntervalMs);
        return;
    }
    socket->write(reply.body.data(), static_cast<qint64>(reply.body.size()));
    // Qt closes the socket only after the bytes still waiting have been written, so the body is
    // not cut off here.
    socket->disconnectFromHost();
}

}  // namespace support
