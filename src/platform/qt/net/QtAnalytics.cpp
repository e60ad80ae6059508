#include "platform/qt/net/QtAnalytics.hpp"

#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>

#include "store/JsonWriter.hpp"
#include "platform/qt/net/StoredId.hpp"

namespace {

constexpr qint64 kMaxAnswerBytes = 64 * 1024;  // the answer is not used; more is cut off

bool safeBase(const QUrl& base) {
    if (!base.isValid() || base.host().isEmpty()) return false;
    if (base.scheme() == QLatin1String("https")) return true;
    const QHostAddress host(base.host());
    return base.scheme() == QLatin1String("http") &&
           (base.host() == QLatin1String("localhost") || (!host.isNull() && host.isLoopback()));
}

}  // namespace

QtAnalytics::QtAnalytics(QString clientIdFile, int timeoutMs)
    : clientIdFile_(std::move(clientIdFile)), timeoutMs_(timeoutMs) {
    // The secret is in the address: never follow a redirect with it.
    net_.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

void QtAnalytics::createTracker(const rt::AnalyticsAccount& account) {
    const QUrl base(QString::fromStdString(account.collectBase), QUrl::StrictMode);
    if (account.trackingId.empty() || account.apiSecret.empty() || !safeBase(base)) return;
    QUrl url = base;
    url.setPath(base.path() + QStringLiteral("/mp/collect"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("measurement_id"), QString::fromStdString(account.trackingId));
    q.addQueryItem(QStringLiteral("api_secret"), QString::fromStdString(account.apiSecret));
    url.setQuery(q);
    collect_ = url;
    clientId_ = StoredId::load(clientIdFile_);
}

void QtAnalytics::screenView(const std::string& name) { hit("screen_view", {{"screen_name", name}}); }

void QtAnalytics::event(const std::string& category, const std::string& action, const std::string& label) {
    hit(action, {{"event_category", category}, {"event_label", label}});
}

void QtAnalytics::hit(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params) {
    if (!tracking() || queue_.size() >= std::size_t(kMaxQueued)) return;
    std::string body;
    {
        store::JsonWriter w(body);
        w.beginObject();
        w.key("client_id");
        w.text(clientId_.toStdString());
        w.key("events");
        w.beginArray();
        w.beginObject();
        w.key("name");
        w.text(name);
        w.key("params");
        w.beginObject();
        for (const auto& [k, v] : params) {
            w.key(k);
            w.text(v);
        }
        w.endObject();
        w.endObject();
        w.endArray();
        w.endObject();
    }
    queue_.push_back(std::move(body));
    sendNext();
}

void QtAnalytics::sendNext() {
    while (inFlight_ < kMaxInFlight && !queue_.empty()) {
        QNetworkRequest req(collect_);
        req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply* reply = net_.post(req, QByteArray::fromStdString(queue_.front()));
        queue_.pop_front();
        ++inFlight_;
        // One limit for the whole hit: an answer that trickles in never resets it.
        auto* deadline = new QTimer(reply);
        deadline->setSingleShot(true);
        QObject::connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
        deadline->start(timeoutMs_);
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, received = qint64(0)]() mutable {
            received += reply->skip(reply->bytesAvailable());
            if (received > kMaxAnswerBytes) reply->abort();
        });
        // Answered, failed or timed out alike: the hit is done and the next may go.
        QObject::connect(reply, &QNetworkReply::finished, &net_, [this, reply] {
            reply->deleteLater();
            --inFlight_;
            sendNext();
        });
    }
}
