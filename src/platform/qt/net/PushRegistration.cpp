/*
 * Posts an endpoint and its tags as JSON, unless a file shows that the same post was accepted
 * before. send() builds the body, hashes it with the address and compares the hash with doneFile_;
 * the reply's handler stores that hash only after a 2xx answer. If the constructor refuses the
 * base, url_ stays invalid and send() does nothing.
 */
#include "platform/qt/net/PushRegistration.hpp"

#include <QCryptographicHash>
#include <QFile>
#include <QNetworkReply>
#include <QSaveFile>

#include "platform/qt/net/QtJsonPost.hpp"
#include "store/JsonWriter.hpp"

PushRegistration::PushRegistration(const QString& base, QString doneFile, int timeoutMs)
    : doneFile_(std::move(doneFile)), timeoutMs_(timeoutMs) {
    const QUrl b(base, QUrl::StrictMode);
    if (base.isEmpty() || !QtJsonPost::safeBase(b)) return;
    url_ = b;
    url_.setPath(b.path() + QStringLiteral("/register"));
}

QByteArray PushRegistration::fingerprint(const std::string& body) const {
    QCryptographicHash h(QCryptographicHash::Sha256);
    // The address is hashed too, so the same body for another server counts as new.
    h.addData(url_.toEncoded());
    h.addData(QByteArrayView("\n"));
    h.addData(QByteArray::fromStdString(body));
    return h.result().toHex();
}

void PushRegistration::send(const QString& endpoint, const Tags& tags) {
    if (!configured() || endpoint.isEmpty()) return;
    std::string body;
    {
        store::JsonWriter w(body);
        w.beginObject();
        w.key("endpoint");
        w.text(endpoint.toStdString());
        w.key("tags");
        w.beginObject();
        for (const auto& [k, v] : tags) {
            w.key(k);
            w.text(v);
        }
        w.endObject();
        w.endObject();
    }
    const QByteArray done = fingerprint(body);
    QFile kept(doneFile_);
    // One byte more than the 64 hex digits is asked for, so a longer file that merely starts with
    // the hash does not match.
    if (kept.open(QIODevice::ReadOnly) && kept.read(done.size() + 1) == done) return;

    QNetworkReply* reply = QtJsonPost::send(net_, url_, body, timeoutMs_);
    ++inFlight_;
    QObject::connect(reply, &QNetworkReply::finished, &net_, [this, reply, done] {
        reply->deleteLater();
        --inFlight_;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Redirects are not followed, so a 3xx status ends here as well and leaves the file as it
        // was.
        if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) return;
        // QSaveFile replaces the old file only at commit(), so a broken write leaves the former
        // fingerprint whole.
        QSaveFile f(doneFile_);
        if (!f.open(QIODevice::WriteOnly)) return;  // then the next start registers again
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.write(done);
        f.commit();
    });
}
