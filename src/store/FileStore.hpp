#pragma once
// The local key-value store as a JSON file in the app's data folder: the store "name"
// is the file <folder>/<name>.json, holding one JSON object whose members are the store's
// entries (each a record, i.e. a JSON object). Not-a-number and unset values are written
// as null, infinities as the text "Infinity" / "-Infinity", dates as ISO text in local time
// with milliseconds.
//
// Only a regular file of at most kMaxFileBytes, packed no denser than the writer packs it,
// is read: its text and the parser's index of it cost up to about twice its size, and the
// reading gives the text back as it passes, so the records it builds take the text's room
// (about twice its size at the peak, records included). It is read and checked at its
// first use, not when the store is opened; readHead() hands over the leading fields of an
// entry from the file's first bytes alone, before that. What its check found is kept
// until the entry has been read and then let go. Entries that are not records sit beside
// a record without harm; the first save that would drop what the reader did not take
// (another entry, or what keepBeforeReplacing() names) first keeps the file aside, byte
// for byte.
//
// Writing is atomic and durable: a temporary file in the same folder is written, synced
// and renamed over the old file, then the folder is synced. A failed write leaves the
// previous file as it was and reports one line on stderr; so does a save whose file
// would be larger than kMaxFileBytes, which a start would not read. A file that cannot be read is
// moved aside under a name with the date and never overwritten or deleted.
//
// Saves made without waiting are encoded and written by a thread of the store's own, one
// at a time, in the order they were made; a save still waiting when a newer one comes is
// dropped for it. A save that is waited for (replaceAll) is made on the caller's thread.
// The stores of one provider keep one order between them (SaveOrder): a save reaches the
// device only after every save made before it, in any of them.
// What a save leaves behind (the entry it kept alive) is let go on the thread that made
// it, at its next call. The store's end waits until every save made is on the device.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <simdjson.h>

#include "runtime/JsonReader.hpp"

#include "runtime/Services.hpp"

namespace store {

// One order for the saves of several stores: each save takes a ticket as it is made, and
// is written once every save of an earlier ticket is written or dropped. So a small record
// saved beside a large one never reaches the device ahead of what was saved before it.
class SaveOrder {
public:
    std::uint64_t take();
    void waitTurn(std::uint64_t ticket);  // until no earlier ticket is open
    void close(std::uint64_t ticket);     // written, refused or dropped

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::set<std::uint64_t> open_;
    std::uint64_t taken_ = 0;
};

class FileStore : public rt::KeyValueStore {
public:
    // 256 MiB: about 400,000 routes, decades of trips.
    static constexpr std::int64_t kMaxFileBytes = std::int64_t(256) << 20;
    // The writer's text holds one comma, colon or bracket in 6 bytes at its densest (a list
    // of empty positions), in 13 on the whole.
    static constexpr std::size_t kMinBytesPerSeparator = 4;
    // Entries listed of a file (the app writes one): a file of more is no store of ours.
    static constexpr std::size_t kMaxEntries = 1000;

    // Reads the file at its first use; an unreadable one is moved aside and the store
    // starts empty. Its saves keep `order` with those of the other stores that share it.
    // `maxBytes` is the largest file read or written.
    explicit FileStore(std::string path, std::shared_ptr<SaveOrder> order = std::make_shared<SaveOrder>(),
                       std::int64_t maxBytes = kMaxFileBytes);
    ~FileStore() override;

    // Dates stay ISO text: the reader knows which are dates. A read waits for the saves
    // made before it: what is read is what was saved.
    rt::Value get(const std::string& key) const override;
    bool read(const std::string& key, rt::ValueWriter& w) const override;
    bool holdsRecord(const std::string& key) const override;
    // The members of the entry `key` before its first list, from the file's first
    // kHeadBytes, checked as the whole file would be: what a start shows before the lists
    // are read. False when the file was read already, or its head is not of that shape.
    bool readHead(const std::string& key, rt::ValueWriter& w) const override;
    static constexpr std::size_t kHeadBytes = 64 << 10;
    void keepBeforeReplacing(const std::string& reason) override;
    bool replaceAll(const std::string& key, const rt::ValueSource& entry) override;
    void replaceLater(const std::string& key, rt::SharedSource entry) override;
    bool flush() override;
    double fullness() const override;
    bool saving() const override;
    // False when this run read the file but not as stored (it is kept aside before the
    // next save), and while a damaged file of it, moved aside by any run, lies beside it.
    // A copy kept aside by an earlier run holds nothing that run did not read as far as it
    // could: its records are in the file.
    bool holdsAllStored() const override;

    const std::string& path() const { return path_; }

    // The file's bytes: compact JSON, members in their order, dates as local ISO text.
    static std::string encode(const rt::ValueSource& root, std::size_t sizeHint = 0);

private:
    struct Save {
        std::string key;
        const rt::ValueSource* borrowed = nullptr;  // the caller waits until it is done
        std::optional<rt::SharedSource> owned;      // else the entry kept alive
        std::uint64_t number = 0;
        std::uint64_t ticket = 0;  // its place in the order
        void writeTo(rt::ValueWriter& w) const { owned ? owned->writeTo(w) : borrowed->writeTo(w); }
    };
    std::uint64_t enqueue(Save save);
    bool drain() const;        // waits for every save made; the last one's outcome
    void run();                // the saving thread
    bool save(const Save& s);  // on the saving thread, or in replaceAll

    void load() const;  // once, at the first use, with fileMutex_ held
    // The reader of the file's checked bytes, read and checked again after a save or a
    // read let it go; nullptr when there is nothing to read.
    rt::JsonReader* reader() const;
    bool moveAside(const std::string& reason) const;
    bool keepOriginal();
    // Writes {"key":entry}; the entry's first two bytes go into `head`.
    bool writeDurably(const std::string& key, const rt::ValueSource& entry, std::string& head);

    std::string path_;
    std::shared_ptr<SaveOrder> order_;
    const std::int64_t maxBytes_;
    // The bytes of the file as loaded or last saved, or of the last save refused for want of room.
    mutable std::atomic<std::int64_t> bytes_{0};
    // The file's state: the saving thread's while it saves, the caller's between saves.
    mutable std::mutex fileMutex_;
    mutable std::unique_ptr<rt::JsonReader> reader_;       // of the file, checked; until the entry has been read
    mutable std::vector<rt::JsonReader::Member> members_;  // of the file as it is on the device
    mutable std::optional<std::string> keepReason_;        // a save first keeps the file aside, for this reason
    mutable bool writable_ = true;  // false when a damaged file could not be moved out of the way
    // False once a keep reason was found or given in this run, or the file went after its head was read.
    mutable bool readAsStored_ = true;
    mutable bool loaded_ = false;
    mutable bool headGiven_ = false;  // readHead() handed over the fields of the file's start

    // The saves between the caller and the saving thread.
    mutable std::mutex queueMutex_;
    mutable std::condition_variable changed_;
    std::optional<Save> next_;           // the newest save not yet begun
    std::uint64_t made_ = 0, done_ = 0;  // saves made; the newest one done or dropped
    bool lastOk_ = true;                 // the outcome of save number done_
    bool ending_ = false;
    mutable std::vector<rt::SharedSource> letGo_;  // entries of saves done, for the caller's thread to let go
    std::thread saver_;                            // started by the first save
};

// The stores of one folder (the app's data folder, which the platform chooses).
class FileStoreProvider : public rt::StoreProvider {
public:
    explicit FileStoreProvider(std::string folder, std::int64_t maxBytes = FileStore::kMaxFileBytes);
    std::unique_ptr<rt::KeyValueStore> open(const std::string& name) override;
    const std::string& folder() const { return folder_; }

private:
    void removeStaleTemporaries(const std::string& file) const;
    std::string folder_;
    std::int64_t maxBytes_;
    std::shared_ptr<SaveOrder> order_ = std::make_shared<SaveOrder>();
};

}  // namespace store
