#include "platform/qt/desktop/QtShareSheet.hpp"

#include <QClipboard>
#include <QGuiApplication>

QtShareSheet::QtShareSheet(QtUrlOpener::Open open) : opener_(std::move(open)) {}

bool QtShareSheet::supported() const { return QGuiApplication::clipboard() != nullptr; }

QUrl QtShareSheet::mailto(const std::string& subject, const std::string& body) {
    // Every reserved character is escaped: a '&' or '=' in the text must not start a new
    // field, and line breaks must survive.
    auto enc = [](const std::string& s) {
        return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(s)));
    };
    QUrl u(QStringLiteral("mailto:"));
    u.setQuery(QStringLiteral("subject=") + enc(subject) + QStringLiteral("&body=") + enc(body), QUrl::StrictMode);
    return u;
}

bool QtShareSheet::share(const std::string& subject, const std::string& body) {
    QClipboard* cb = QGuiApplication::clipboard();
    if (!cb) return false;
    cb->setText(QString::fromStdString(body));
    opener_.open(mailto(subject, body).toString(QUrl::FullyEncoded).toStdString());
    return true;
}
