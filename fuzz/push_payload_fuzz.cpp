// The payload of a dismissed push alert, as the app reads it: no input may crash the
// reader, and only an http or https address with a host may reach the URL opener.
#include <QString>
#include <QUrl>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "eigeneKlasse/MyPush.hpp"
#include "runtime/Services.hpp"

namespace {

class CheckingOpener : public rt::UrlOpener {
public:
    bool open(const std::string& url) override {
        const QUrl u(QString::fromStdString(url), QUrl::StrictMode);
        const QString scheme = u.scheme().toLower();
        if (!u.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
            u.host().isEmpty()) {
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
