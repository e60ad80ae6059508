#include "eigeneKlasse/MyPush.hpp"

#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Settings.hpp"
#include "runtime/PushPayload.hpp"
#include "runtime/Services.hpp"

bool MyPush::supported = false;

void MyPush::init() {
    rt::Platform& p = rt::platform();
    const std::string appId = Settings::pushAppId();
    if (!p.push || !p.notifications || appId.empty()) return;
    try {
        if (!p.push->supported() || !p.notifications->supported()) return;
        rt::PushHandlers h;
        h.tokenRegistered = onTokenRegistered;
        h.alertDismissed = onAlertDismissed;
        // A failed registration, a message in the foreground and a resume need nothing.
        h.registrationFailed = [](const std::string&) {};
        h.foreground = [](const std::string&) {};
        h.resumed = [](const std::string&) {};
        p.push->init(appId, Settings::pushSenderId(), std::move(h));
    } catch (...) {
        // push is optional: the start goes on without it
    }
}

void MyPush::onTokenRegistered(const std::string&) {
    supported = true;
    sendInfos();
}

void MyPush::sendInfos() {
    rt::PushClient* push = rt::platform().push;
    if (!supported || !push) return;
    try {
        push->sendTags({{"version", AppVars::versionnummer}});
    } catch (...) {}
}

void MyPush::onAlertDismissed(const std::string& payload) {
    const rt::PushPayload p = rt::PushPayload::read(payload);
    // The link comes from outside: anything but a web address could start a program.
    if (!p.link || !rt::isWebAddress(*p.link)) return;
    if (rt::UrlOpener* urls = rt::platform().urls) {
        try {
            urls->open(*p.link);
        } catch (...) {}
    }
}

void MyPush::resetForTest() { supported = false; }
