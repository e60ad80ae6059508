#include "eigeneKlasse/Sharing.hpp"

#include "Items/Alerts/Alert_Link.hpp"
#include "Main.hpp"
#include "runtime/Services.hpp"

bool Sharing::share(const std::string& subject, const std::string& body) {
    const rt::Platform& p = rt::platform();
    bool shared = false;
    try {
        shared = p.share && p.share->supported() && p.share->share(subject, body);
    } catch (...) {
        shared = false;  // a failing sheet counts as not shared
    }
    if (!shared) return false;  // nothing was shared: nothing to count
    try {
        if (p.analytics && p.analytics->supported()) p.analytics->event(kCategory, kAction, kLabel);
    } catch (...) {
        // a failed report changes nothing for the driver
    }
    return true;
}

void Sharing::open(const std::string& url) {
    bool opened = false;
    try {
        if (auto* urls = rt::platform().urls) opened = urls->open(url);
    } catch (...) {
        opened = false;
    }
    if (!opened && Main::ms) Main::showOnTop(std::make_shared<Alert_Link>(url));
}
