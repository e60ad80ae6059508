/*
 * Parses an address strictly, checks its scheme and only then passes it to the opener.
 */
#include "platform/qt/desktop/QtUrlOpener.hpp"

#include <QDesktopServices>

QtUrlOpener::QtUrlOpener(Open open) : open_(std::move(open)) {
    if (!open_) open_ = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
}

bool QtUrlOpener::allowed(const QUrl& url) {
    if (!url.isValid()) return false;
    const QString s = url.scheme().toLower();
    if (s == QLatin1String("mailto")) return true;
    // Web addresses need a host, so "http:page" is refused; mailto has none and is accepted above.
    return (s == QLatin1String("http") || s == QLatin1String("https")) && !url.host().isEmpty();
}

bool QtUrlOpener::open(const std::string& url) {
    const QUrl u(QString::fromStdString(url), QUrl::StrictMode);
    if (!allowed(u)) return false;
    return open_(u);
}
