#pragma once
// Web requests over QNetworkAccessManager: http and https only, a limited number of
// redirects (never from https to http), and bounded: a request that has not completed
// within its time limit, or whose answer grows beyond the size limit, is aborted and
// fails, so that a hanging, slow or huge answer ends like any other failure.
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

#include "runtime/Services.hpp"

class QtWebClient : public QObject, public rt::WebClient {
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 15000;  // from sending to the last byte of the answer
    static constexpr qint64 kMaxAnswerBytes = 1 << 20;
    static constexpr int kMaxRedirects = 5;

    explicit QtWebClient(int timeoutMs = kTimeoutMs, qint64 maxAnswerBytes = kMaxAnswerBytes,
                         QObject* parent = nullptr);

    // Failure reasons: "timeout", "answer too large", "HTTP <status>" for an error
    // status, "bad address", or a short name of the network error. A reason never
    // holds the address, whose query may carry a credential.
    Cancel send(const rt::WebRequest& req, std::function<void(const std::string& body)> onAnswer,
                std::function<void(const std::string& reason)> onFailure) override;

    // The request's address with its query encoded (every reserved character escaped).
    static QUrl address(const rt::WebRequest& req);

private:
    QNetworkAccessManager net_;
    int timeoutMs_;
    qint64 maxAnswerBytes_;
};
