#include "eigeneKlasse/Sharing.hpp"

#include "Items/Alerts/Alert_Link.hpp"
#include "Main.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Overlays/Status_Screen.hpp"
#include "Sprache/Lang.hpp"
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

namespace {
void reportHandOut(bool done) {
    if (Main::ms) Main::ms->status_Screen->set_Status(done ? Lang::export_handed_over : Lang::export_not_handed_over);
}
}  // namespace

void Sharing::handOutFile(const std::string& subject, const std::string& name, const std::string& bytes,
                          const std::string& mimeType) {
    const rt::Platform& p = rt::platform();
    const std::string path = kExportFolder + name;
    try {
        if (!p.storage || !p.fileExport || !p.storage->writeFile(path, bytes)) return reportHandOut(false);
        if (p.fileExport->saveAsSupported()) {
            p.fileExport->saveAs(path, name, mimeType, [](std::optional<std::string> saved) {
                if (saved) reportHandOut(true);
            });
            return;
        }
        reportHandOut(p.fileExport->shareFile(subject, path, mimeType));
    } catch (...) {
        reportHandOut(false);  // a failing service counts as not handed out
    }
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
