/*
 * Turns screen views and events into JSON bodies and posts them from a bounded queue.
 * createTracker() must have accepted an account first, since hit() drops everything while collect_
 * is invalid. hit() appends a body to queue_ and calls sendNext(); each finished reply calls
 * sendNext() again, so the queue drains without a timer.
 */
#include "platform/qt/net/QtAnalytics.hpp"

#include <QNetworkReply>
#include <QUrlQuery>

#include "store/JsonWriter.hpp"
#include "platform/qt/net/QtJsonPost.hpp"
#include "platform/qt/net/StoredId.hpp"

QtAnalytics::QtAnalytics(QString clientIdFile, int timeoutMs)
    : clientIdFile_(std::move(clientIdFile)), timeoutMs_(timeoutMs) {}

void QtAnalytics::createTracker(const rt::AnalyticsAccount& account) {
    const QUrl base(QString::fromStdString(account.collectBase), QUrl::StrictMode);
    // Returning here leaves collect_ as it was, so tracking() stays false if no account was
    // accepted before.
    if (account.trackingId.empty() || account.apiSecret.empty() || !QtJsonPost::safeBase(base)) return;
    QUrl url = base;
    url.setPath(base.path() + QStringLiteral("/mp/collect"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("measurement_id"), QString::fromStdString(account.trackingId));
    q.addQueryItem(QStringLiteral("api_secret"), QString::fromStdString(account.apiSecret));
    url.setQuery(q);
    collect_ = url;
    // The id is loaded, or created, only for an accepted account; a refused one touches no id
    // file.
    clientId_ = StoredId::load(clientIdFile_);
}

void QtAnalytics::screenView(const std::string& name) { hit("screen_view", {{"screen_name", name}}); }

void QtAnalytics::event(const std::string& category, const std::string& action, const std::string& label) {
    // The action becomes the event's name, while category and label travel as its parameters.
    hit(action, {{"event_category", category}, {"event_label", label}});
}

void QtAnalytics::hit(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params) {
    // Only waiting hits count here: with 2 on their way and 20 queued, the next one is dropped.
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
    // Of three hits in quick succession two leave at once, and the third waits until a reply
    // finishes and lowers inFlight_.
    while (inFlight_ < kMaxInFlight && !queue_.empty()) {
        QNetworkReply* reply = QtJsonPost::send(net_, collect_, queue_.front(), timeoutMs_);
        // send() has copied the body into a QByteArray, so the front can go now.
        queue_.pop_front();
        ++inFlight_;
        // Answered, failed or timed out alike: the hit is done and the next may go.
        QObject::connect(reply, &QNetworkReply::finished, &net_, [this, reply] {
            reply->deleteLater();
            --inFlight_;
            sendNext();
        });
    }
}
