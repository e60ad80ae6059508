/*
 * Runs the application inside a test: boot puts a new Main on the stage, shutDown takes it down
 * and resets the global state, and restart does both, with the same stores still in place. It
 * works on fake services until a test chooses a real folder or another fleet; each choice is
 * remembered and the whole platform is installed again from it. The functions for the saved record
 * and the checkpoint go to whichever store is in use, so a test reads the same on both.
 */
#include "AppHarness.hpp"

#include "eigeneKlasse/AppVars.hpp"
#include "store/FileStore.hpp"
#include "store/FileTraceStore.hpp"

namespace support {

namespace {
const char* kStore = "taximeter";
const char* kEntry = "speichern";
const char* kCheckpointStore = "taximeter.laufendeFahrt";
const char* kCheckpoint = "laufendeFahrt";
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
    // The harness keeps its own reference to root until the globals are reset. After a shutdown
    // root is empty, so the destructor can call this again.
    if (root) time.stage.removeChild(root.get());
    time.stage.removeChildren();
    resetApplication();
    root.reset();
}

Main& AppHarness::restart() {
    shutDown();
    return boot();
}

void AppHarness::useFileStore(const std::string& folder, std::int64_t maxBytes) {
    fileStores_ = std::make_unique<store::FileStoreProvider>(folder, maxBytes);
    fileTraces_ = std::make_unique<store::FileTraceStore>(folder);
    installServices();
}

// Null brings back the fake fleet.
void AppHarness::useFleet(rt::FleetDatabase* fleet) {
    fleet_ = fleet ? fleet : &fakes.fleet;
    installServices();
}

// The platform gets plain pointers; the harness keeps owning the file stores behind them.
void AppHarness::installServices() {
    rt::Platform p = fakes.services();
    if (fileStores_) p.stores = fileStores_.get();
    if (fileTraces_) p.traces = fileTraces_.get();
    p.fleet = fleet_;
    fakes.install(p);
}

rt::Value AppHarness::stored() {
    if (fileStores_) {
        AppVars::speicherSOWarten();  // what the app has saved is in the file
        return fileStores_->open(kStore)->get(kEntry);
    }
    auto& content = fakes.stores.content(kStore);
    // Looks the entry up with find, because operator[] would add an empty one just by reading.
    auto it = content.find(kEntry);
    return it == content.end() ? rt::Value() : it->second;
}

void AppHarness::store(rt::Value record) {
    if (fileStores_) {
        fileStores_->open(kStore)->replaceAll(kEntry, record);
        return;
    }
    auto& content = fakes.stores.content(kStore);
    content.clear();
    content[kEntry] = std::move(record);
}

rt::Value AppHarness::storedCheckpoint() {
    rt::Value route;
    if (fileStores_) {
        AppVars::speicherSOWarten();
        route = fileStores_->open(kCheckpointStore)->get(kCheckpoint);
    } else {
        auto& content = fakes.stores.content(kCheckpointStore);
        if (auto it = content.find(kCheckpoint); it != content.end()) route = it->second;
    }
    // An empty record counts as no checkpoint, just like a missing entry.
    return route.isObject() && !route.asObject().empty() ? route : rt::Value();
}

void AppHarness::storeCheckpoint(rt::Value route) {
    if (fileStores_) {
        fileStores_->open(kCheckpointStore)->replaceAll(kCheckpoint, route);
        return;
    }
    fakes.stores.content(kCheckpointStore)[kCheckpoint] = std::move(route);
}

}  // namespace support
