#pragma once
// Registers the push endpoint that the distributor gave the app with the app's push
// server, so that the server can reach the app: one POST of
//   {"endpoint": "<endpoint>", "tags": {"version": "1.0"}}
// to <base>/register, over HTTPS only (plain http to this machine for tests). A
// registration the server took (any 2xx answer) is remembered by a fingerprint in the
// app's folder, and the next start sends only one that differs; one that failed is sent
// again at the next start, when the distributor gives the endpoint again. The endpoint is
// a capability to push to this app: it is never logged, and the folder keeps only a
// hash of it.
#include <QByteArray>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>

#include <string>
#include <utility>
#include <vector>

class PushRegistration {
public:
    using Tags = std::vector<std::pair<std::string, std::string>>;
    static constexpr int kTimeoutMs = 15000;

    // `base`: scheme and host of the push server ("" or an unsafe one: no registration);
    // `doneFile` keeps the fingerprint of the last registration the server took.
    PushRegistration(const QString& base, QString doneFile, int timeoutMs = kTimeoutMs);

    bool configured() const { return url_.isValid(); }
    // Registers `endpoint` with `tags` unless the server has taken exactly this already.
    void send(const QString& endpoint, const Tags& tags);
    bool busy() const { return inFlight_ > 0; }

private:
    QByteArray fingerprint(const std::string& body) const;

    QNetworkAccessManager net_;  // also the context of the replies' handlers
    QUrl url_;
    QString doneFile_;
    int timeoutMs_;
    int inFlight_ = 0;
};
