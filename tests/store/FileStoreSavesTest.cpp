// Saves made without waiting, on the store's own thread: their order, the newest one
// last, and what they leave behind. (No Qt: this program also runs under ThreadSanitizer.)
#include <gtest/gtest.h>

#include <dirent.h>
#include <memory>
#include <string>
#include <thread>

#include "support/TempDir.hpp"
#include "support/SampleRecord.hpp"
#include "store/FileStore.hpp"

namespace {

class FileStoreSaves : public ::testing::Test {
protected:
    std::unique_ptr<rt::KeyValueStore> open() { return store::FileStoreProvider(dir.path()).open("taximeter"); }
    // Files beside the store's own: a save's temporary left behind.
    int others() const {
        int n = 0;
        DIR* d = ::opendir(dir.path().c_str());
        while (const dirent* e = ::readdir(d)) n += std::string(e->d_name).find(".tmp") != std::string::npos;
        ::closedir(d);
        return n;
    }

    TempDir dir;
};

// Saves made without waiting: another reader of the file never sees an older one after a
// newer one, a read through the store and flush() wait for them, and the store's end
// writes the one that waits.
TEST_F(FileStoreSaves, SavesMadeWithoutWaitingReachTheDeviceInOrderTheNewestLast) {
    const auto counterOnDevice = [&] {
        const rt::Value record = open()->get("speichern");
        const rt::Value* n = record.find("startcounter");
        return n ? static_cast<int>(n->asNumber()) : 0;
    };
    const auto saveLater = [](rt::KeyValueStore& store, int counter) {
        auto record = std::make_shared<rt::Value>(sampleRecord(200));
        record->set("startcounter", rt::Value(counter));
        store.replaceLater("speichern", rt::SharedSource(std::shared_ptr<const rt::Value>(std::move(record))));
    };
    {
        auto store = open();
        int seen = 0;
        for (int i = 1; i <= 100; ++i) {
            saveLater(*store, i);
            if (i % 10 != 0) continue;
            const int now = counterOnDevice();
            EXPECT_GE(now, seen) << "an older save after a newer one";
            EXPECT_LE(now, i);
            seen = now;
        }
        EXPECT_TRUE(store->flush());
        EXPECT_EQ(counterOnDevice(), 100);

        saveLater(*store, 101);
        EXPECT_EQ(*store->get("speichern").find("startcounter"), rt::Value(101)) << "a read waits for the save";
        saveLater(*store, 102);
    }
    EXPECT_EQ(counterOnDevice(), 102) << "the store's end writes the save that waits";
    EXPECT_EQ(others(), 0);
}

// What a save kept alive is let go on the thread that made the save, never on the
// store's own: records may hold what only that thread may touch.
// Two stores of one folder keep one order: a small save made after a large one in the
// other store is on the device only once the large one is. (A checkpoint beside the
// record must never be cleared ahead of the save that records its trip.)
TEST_F(FileStoreSaves, TheStoresOfOneFolderReachTheDeviceInTheOrderTheirSavesWereMade) {
    store::FileStoreProvider stores(dir.path());
    auto large = stores.open("taximeter");
    auto small = stores.open("taximeter.side");
    for (int round = 1; round <= 3; ++round) {
        auto record = std::make_shared<rt::Value>(sampleRecord(200000));
        record->set("startcounter", rt::Value(round));
        large->replaceLater("speichern", rt::SharedSource(std::shared_ptr<const rt::Value>(std::move(record))));
        auto side = std::make_shared<rt::Value>(rt::Value::Object{{"round", round}});
        small->replaceLater("side", rt::SharedSource(std::shared_ptr<const rt::Value>(std::move(side))));
        ASSERT_TRUE(small->flush());
        const rt::Value onDevice = store::FileStore(dir.path() + "/taximeter.json").get("speichern");
        ASSERT_TRUE(onDevice.find("startcounter"));
        EXPECT_EQ(*onDevice.find("startcounter"), rt::Value(round)) << "the later, smaller save came first";
    }
}

TEST_F(FileStoreSaves, AnEntryKeptForASaveIsLetGoOnTheThreadThatMadeIt) {
    struct Entry {
        std::thread::id* endedOn;
        void writeTo(rt::ValueWriter& w) const {
            w.beginObject();
            w.key("startcounter");
            w.number(1);
            w.endObject();
        }
        ~Entry() { *endedOn = std::this_thread::get_id(); }
    };
    std::thread::id endedOn;
    auto store = open();
    store->replaceLater("speichern", rt::SharedSource(std::make_shared<const Entry>(&endedOn)));
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(endedOn, std::this_thread::get_id());
}

}  // namespace
