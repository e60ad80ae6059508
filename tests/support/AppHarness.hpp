#pragma once
// Boots the application as the executable does, on a virtual clock and the fakes of every
// device service, and starts it anew on the same stored data when a test asks. Each
// harness begins from the defaults: the global state, Main's statics and the ticker are
// reset when it is made and when it goes.
#include <memory>
#include <string>

#include "Fakes.hpp"
#include "Main.hpp"
#include "VirtualTime.hpp"
#include "store/FileStore.hpp"

namespace support {

class AppHarness {
public:
    AppHarness();
    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    // Main is created and attached to the stage: its start runs up to the privacy dialog
    // (first start) or through the start continuation.
    Main& boot();
    // The process ends without any save and the application starts again on what the
    // store holds.
    Main& restart();
    // Ends the running application, as the platform would; nothing is saved.
    void shutDown();

    // From now on the application keeps its state in the real file store in `folder`
    // (the data folder of the executable), in place of the in-memory fake, with room for
    // a file of `maxBytes`; so are the trip traces.
    void useFileStore(const std::string& folder, std::int64_t maxBytes = store::FileStore::kMaxFileBytes);
    // From now on the application has a fleet database: `fleet` (the fake one when null).
    void useFleet(rt::FleetDatabase* fleet = nullptr);

    // The stored record ("speichern" in the store "taximeter"); null when nothing is stored.
    rt::Value stored();
    // Puts a record into the store before boot(), as an earlier run would have left it.
    void store(rt::Value record);
    // The running trip's checkpoint, stored beside the record; null when no trip runs.
    rt::Value storedCheckpoint();
    // Puts a checkpoint beside the record before boot(), as a run killed mid-trip left it.
    void storeCheckpoint(rt::Value route);

    VirtualTime time;
    FakePlatform fakes;
    std::shared_ptr<Main> root;

private:
    static void resetApplication();
    void installServices();
    std::unique_ptr<rt::StoreProvider> fileStores_;
    std::unique_ptr<rt::TraceStore> fileTraces_;
    rt::FleetDatabase* fleet_ = nullptr;
};

}  // namespace support
