/*
 * Decides which base addresses may be used, and posts JSON while counting and discarding the
 * answer. send() does not check its address, so callers pass the base through safeBase()
 * beforehand. Both limits end in abort(), which makes the reply finish with an error.
 */
#include "platform/qt/net/QtJsonPost.hpp"

#include <QHostAddress>
#include <QNetworkRequest>
#include <QTimer>

bool QtJsonPost::safeBase(const QUrl& base) {
    if (!base.isValid() || base.host().isEmpty()) return false;
    if (base.scheme() == QLatin1String("https")) return true;
    const QHostAddress host(base.host());
    return base.scheme() == QLatin1String("http") &&
           (base.host() == QLatin1String("localhost") || (!host.isNull() && host.isLoopback()));
}

QNetworkReply* QtJsonPost::send(QNetworkAccessManager& net, const QUrl& url, const std::string& body, int timeoutMs) {
    QNetworkRequest req(url);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = net.post(req, QByteArray::fromStdString(body));
    // One limit for the whole request: an answer that trickles in never resets it.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(timeoutMs);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, received = qint64(0)]() mutable {
        // Skipped bytes are only counted: 65536 still pass, one more aborts.
        received += reply->skip(reply->bytesAvailable());
        if (received > kMaxAnswerBytes) reply->abort();
    });
    return reply;
}
