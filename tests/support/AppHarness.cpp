#include "AppHarness.hpp"

#include "eigeneKlasse/AppVars.hpp"

namespace support {

namespace {
const char* kStore = "taximeter";
const char* kEntry = "speichern";
}  // namespace

void AppHarness::resetApplication() {
    AppVars::resetForTest();
    Main::resetForTest();
}

AppHarness::AppHarness() : fakes(&time.stage) { resetApplication(); }

AppHarness::~AppHarness() { shutDown(); }

Main& AppHarness::boot() {
    root = Main::create();
    time.stage.addChild(root);
    return *root;
}

void AppHarness::shutDown() {
    if (root) time.stage.removeChild(root.get());
    time.stage.removeChildren();
    resetApplication();
    root.reset();
}

Main& AppHarness::restart() {
    shutDown();
    return boot();
}

rt::Value AppHarness::stored() {
    auto& content = fakes.stores.content(kStore);
    auto it = content.find(kEntry);
    return it == content.end() ? rt::Value() : it->second;
}

void AppHarness::store(rt::Value record) {
    auto& content = fakes.stores.content(kStore);
    content.clear();
    content[kEntry] = std::move(record);
}

}  // namespace support
