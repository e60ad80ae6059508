#include "platform/qt/net/QtWebClient.hpp"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>

#include <memory>

namespace {

QString encoded(const std::string& s) {
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(s)));
}

QString encodedQuery(const rt::WebRequest& req) {
    // QUrlQuery leaves '+' and some delimiters as they are; escaping each key and value
    // first keeps "a+b" from arriving as "a b" and "x&y" from splitting a field.
    QUrlQuery q;
    for (const auto& [k, v] : req.query) q.addQueryItem(encoded(k), encoded(v));
    return q.toString(QUrl::FullyEncoded);
}

// What a request had received when it settled (an answer, a failure or a cancel came).
struct Transfer {
    bool settled = false;
    std::string body;
};

// A short name of a network error. Qt's own messages can quote the whole address.
std::string reason(QNetworkReply::NetworkError err) {
    switch (err) {
    case QNetworkReply::ConnectionRefusedError:
        return "connection refused";
    case QNetworkReply::RemoteHostClosedError:
        return "connection closed";
    case QNetworkReply::HostNotFoundError:
        return "host not found";
    case QNetworkReply::SslHandshakeFailedError:
        return "TLS handshake failed";
    case QNetworkReply::TooManyRedirectsError:
        return "too many redirects";
    case QNetworkReply::InsecureRedirectError:
        return "insecure redirect";
    default:
        return "network error " + std::to_string(int(err));
    }
}

}  // namespace

QtWebClient::QtWebClient(int timeoutMs, qint64 maxAnswerBytes, QObject* parent)
    : QObject(parent), timeoutMs_(timeoutMs), maxAnswerBytes_(maxAnswerBytes) {}

QUrl QtWebClient::address(const rt::WebRequest& req) {
    QUrl url(QString::fromStdString(req.url), QUrl::StrictMode);
    if (!url.isValid()) return {};
    if (!req.query.empty() && req.method != "POST") {
        QString q = url.query(QUrl::FullyEncoded);
        if (!q.isEmpty()) q += QChar('&');
        url.setQuery(q + encodedQuery(req), QUrl::StrictMode);
    }
    return url;
}

rt::WebClient::Cancel QtWebClient::send(const rt::WebRequest& req, std::function<void(const std::string&)> onAnswer,
                                        std::function<void(const std::string&)> onFailure) {
    auto transfer = std::make_shared<Transfer>();
    auto fail = [transfer, onFailure](const std::string& why) {
        if (transfer->settled) return;
        transfer->settled = true;
        if (onFailure) onFailure(why);
    };

    const QUrl url = address(req);
    const QString scheme = url.scheme().toLower();
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    if (!url.isValid() || !web || url.host().isEmpty() || (req.method != "GET" && req.method != "POST")) {
        QTimer::singleShot(0, this, [fail] { fail("bad address"); });
        return [transfer] { transfer->settled = true; };
    }

    QNetworkRequest r(url);
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    r.setMaximumRedirectsAllowed(kMaxRedirects);
    QNetworkReply* reply = nullptr;
    if (req.method == "POST") {
        r.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        reply = net_.post(r, encodedQuery(req).toLatin1());
    } else {
        reply = net_.get(r);
    }
    // Failing first settles the transfer, so the finished notice of the abort is ignored.
    auto abortWith = [reply, fail](const char* why) {
        fail(why);
        reply->abort();
    };

    // One limit for the whole request: an answer that trickles in never resets it.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, [abortWith] { abortWith("timeout"); });
    deadline->start(timeoutMs_);

    // The body is taken as it arrives, so that nothing beyond the limit is ever held.
    const qint64 maxBytes = maxAnswerBytes_;
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, transfer, abortWith, maxBytes] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!transfer->settled && announced.isValid() && announced.toLongLong() > maxBytes)
            abortWith("answer too large");
    });
    auto take = [reply, transfer, abortWith, maxBytes] {
        if (transfer->settled) return false;
        const QByteArray piece = reply->readAll();
        if (qint64(transfer->body.size()) + piece.size() > maxBytes) {
            abortWith("answer too large");
            return false;
        }
        transfer->body.append(piece.constData(), std::size_t(piece.size()));
        return true;
    };
    connect(reply, &QNetworkReply::readyRead, reply, take);

    connect(reply, &QNetworkReply::finished, this, [reply, transfer, fail, take, onAnswer] {
        reply->deleteLater();
        if (transfer->settled) return;
        const auto err = reply->error();
        if (err == QNetworkReply::OperationCanceledError || err == QNetworkReply::TimeoutError) return fail("timeout");
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 400) return fail("HTTP " + std::to_string(status));
        if (err != QNetworkReply::NoError) return fail(reason(err));
        if (!take()) return;
        transfer->settled = true;
        if (onAnswer) onAnswer(transfer->body);
    });
    return [transfer, guard = QPointer<QNetworkReply>(reply)] {
        if (transfer->settled) return;
        transfer->settled = true;
        if (guard) guard->abort();
    };
}
