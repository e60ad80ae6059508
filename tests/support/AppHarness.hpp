#pragma once
// Boots the application as the executable does, on a virtual clock and the fakes of every
// device service, and starts it anew on the same stored data when a test asks. Each
// harness begins from the defaults: the global state, Main's statics and the ticker are
// reset when it is made and when it goes.
#include <memory>

#include "Fakes.hpp"
#include "Main.hpp"
#include "VirtualTime.hpp"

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

    // The stored record ("speichern" in the store "taximeter"); null when nothing is stored.
    rt::Value stored();
    // Puts a record into the store before boot(), as an earlier run would have left it.
    void store(rt::Value record);

    VirtualTime time;
    FakePlatform fakes;
    std::shared_ptr<Main> root;

private:
    static void resetApplication();
};

}  // namespace support
