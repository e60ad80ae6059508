#pragma once
// Web requests over QNetworkAccessManager: http and https only, a limited number of
// redirects (never from https to http) and a transfer timeout.
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

#include "runtime/Services.hpp"

class QtWebClient : public QObject, public rt::WebClient {
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 15000;  // without any data for this long, a transfer fails
    static constexpr int kMaxRedirects = 5;

    explicit QtWebClient(int timeoutMs = kTimeoutMs, QObject* parent = nullptr);

    // Failure reasons: "timeout", "HTTP <status>" for an error status, "bad address",
    // or the network's own message.
    Cancel send(const rt::WebRequest& req, std::function<void(const std::string& body)> onAnswer,
                std::function<void(const std::string& reason)> onFailure) override;

    // The request's address with its query encoded (every reserved character escaped).
    static QUrl address(const rt::WebRequest& req);

private:
    QNetworkAccessManager net_;
    int timeoutMs_;
};
