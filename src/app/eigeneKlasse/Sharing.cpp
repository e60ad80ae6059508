#include "eigeneKlasse/Sharing.hpp"

#include "runtime/Services.hpp"

void Sharing::share(const std::string& subject, const std::string& body) {
    const rt::Platform& p = rt::platform();
    try {
        if (!p.share || !p.share->supported()) return;
        if (!p.share->share(subject, body)) return;  // nothing was shared: nothing to count
        if (p.analytics && p.analytics->supported()) p.analytics->event(kCategory, kAction, kLabel);
    } catch (...) {
        // an optional service that fails changes nothing in the app
    }
}

void Sharing::open(const std::string& url) {
    try {
        if (auto* urls = rt::platform().urls) urls->open(url);
    } catch (...) {
    }
}
