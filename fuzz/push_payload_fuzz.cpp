// The payload of a dismissed push alert, as the app reads it: no input may crash the
// reader, and only an http or https address with a public host and no name or password
// before it may reach the URL opener.
#include <QHostAddress>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "eigeneKlasse/MyPush.hpp"
#include "runtime/Services.hpp"

namespace {

// Qt's own reading of the host: this machine or a local network.
bool localHost(const QString& host) {
    if (host == QLatin1String("localhost") || host.endsWith(QLatin1String(".localhost"))) return true;
    const QHostAddress a(host);
    if (a.isNull()) return false;
    for (const char* net : {"10.0.0.0/8", "172.16.0.0/12", "192.168.0.0/16", "100.64.0.0/10", "0.0.0.0/8"})
        if (a.isInSubnet(QHostAddress::parseSubnet(QString::fromLatin1(net)))) return true;
    return a.isLoopback() || a.isLinkLocal() || a.isMulticast() || a.isBroadcast();
}

class CheckingOpener : public rt::UrlOpener {
public:
    bool open(const std::string& url) override {
        const QUrl u(QString::fromStdString(url), QUrl::StrictMode);
        const QString scheme = u.scheme().toLower();
        if (!u.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
            u.host().isEmpty() || !u.userInfo().isEmpty() || localHost(u.host())) {
            std::fprintf(stderr, "not a web address handed to the opener: %s\n", url.c_str());
            std::abort();
        }
        return true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CheckingOpener opener;
    static const bool installed = [] {
        rt::Platform p;
        p.urls = &opener;
        rt::setPlatform(p);
        return true;
    }();
    (void)installed;
    MyPush::onAlertDismissed(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
