#pragma once
// One POST of a JSON text to a service of the app, whose answer is not read: within one
// time limit for the whole request, the answer cut off beyond a bound, no redirect
// followed (the address or the body may hold a secret or an endpoint). Only to HTTPS, or
// plain http to this machine (the tests' local server).
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

#include <string>

class QtJsonPost {
public:
    QtJsonPost() = delete;

    static constexpr qint64 kMaxAnswerBytes = 64 * 1024;

    // An https address with a host, or http to localhost or a loopback address.
    static bool safeBase(const QUrl& base);
    // Sends `body` to `url`; the caller owns the reply and hears its finished().
    static QNetworkReply* send(QNetworkAccessManager& net, const QUrl& url, const std::string& body, int timeoutMs);
};
