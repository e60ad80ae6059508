/*
 * Sends a GET with the query in the address or a POST with the query as a form body, and reports
 * the outcome later from the event loop. Answer, failure and cancel share one flag per request;
 * the first to set it wins, so at most one callback runs.
 */
#include "QtWebClient.hpp"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>

#include <memory>

namespace {

QString encoded(const std::string& s) { return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(s))); }

QString encodedQuery(const rt::WebRequest& req) {
    // QUrlQuery leaves '+' and some delimiters as they are; escaping each key and value
    // first keeps "a+b" from arriving as "a b" and "x&y" from splitting a field.
    QUrlQuery q;
    for (const auto& [k, v] : req.query) q.addQueryItem(encoded(k), encoded(v));
    return q.toString(QUrl::FullyEncoded);
}

}  // namespace

QtWebClient::QtWebClient(int timeoutMs, QObject* parent) : QObject(parent), timeoutMs_(timeoutMs) {}

// An invalid address gives an empty QUrl. A query already in the address is kept: "?x=1" with a =
// "b c" becomes "?x=1&a=b%20c". For POST the query is left out, as send() puts it in the body.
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
    auto settled = std::make_shared<bool>(false);  // an answer, a failure or a cancel came
    auto fail = [settled, onFailure](const std::string& why) {
        if (*settled) return;
        *settled = true;
        // The flag is already set here, so a cancel from inside the callback does nothing.
        if (onFailure) onFailure(why);
    };

    const QUrl url = address(req);
    const QString scheme = url.scheme().toLower();
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    if (!url.isValid() || !web || url.host().isEmpty() || (req.method != "GET" && req.method != "POST")) {
        // Failing through the event loop lets the caller receive the cancel function first, and a
        // cancel before then keeps onFailure from running.
        QTimer::singleShot(0, this, [fail] { fail("bad address"); });
        return [settled] { *settled = true; };
    }

    QNetworkRequest r(url);
    r.setTransferTimeout(timeoutMs_);
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    r.setMaximumRedirectsAllowed(kMaxRedirects);
    QNetworkReply* reply = nullptr;
    if (req.method == "POST") {
        r.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        reply = net_.post(r, encodedQuery(req).toLatin1());
    } else {
        reply = net_.get(r);
    }

    connect(reply, &QNetworkReply::finished, this, [reply, settled, fail, onAnswer] {
        // Done before the flag is checked, so a cancelled reply is freed too.
        reply->deleteLater();
        if (*settled) return;
        const auto err = reply->error();
        // A cancel by the caller has set the flag and left above, so a cancelled operation that
        // gets here is reported as a timeout.
        if (err == QNetworkReply::OperationCanceledError || err == QNetworkReply::TimeoutError) return fail("timeout");
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Checked before the general error so that a 404 reads "HTTP 404". Without a response the
        // status is 0 and the network's message is used.
        if (status >= 400) return fail("HTTP " + std::to_string(status));
        if (err != QNetworkReply::NoError) return fail(reply->errorString().toStdString());
        *settled = true;
        if (onAnswer) onAnswer(reply->readAll().toStdString());
    });
    return [settled, guard = QPointer<QNetworkReply>(reply)] {
        if (*settled) return;
        *settled = true;
        // abort() emits finished at once; with the flag set before it, that handler only frees the
        // reply. The guard is null once the reply is gone.
        if (guard) guard->abort();
    };
}
