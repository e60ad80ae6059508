#pragma once
// The local key-value store as a JSON file in the app's data folder: the store "name"
// is the file <folder>/<name>.json, holding one JSON object whose members are the store's
// entries (each a record, i.e. a JSON object). Not-a-number and unset values are written
// as null, infinities as the text "Infinity" / "-Infinity", dates as ISO text in local time
// with milliseconds.
//
// Only a regular file of at most kMaxFileBytes, packed no denser than the writer packs it,
// is read: loading it costs about twice its size beside the records it holds. What its check found is
// kept until the entry has been read and then let go. Entries that are not records sit beside a record without
// harm; the first save that would drop what the reader did not take (another entry, or
// what keepBeforeReplacing() names) first keeps the file aside, byte for byte.
//
// Writing is atomic and durable: a temporary file in the same folder is written, synced
// and renamed over the old file, then the folder is synced. A failed write leaves the
// previous file as it was and reports one line on stderr. A file that cannot be read is
// moved aside under a name with the date and never overwritten or deleted.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <simdjson.h>

#include "runtime/JsonReader.hpp"

#include "runtime/Services.hpp"

namespace store {

// The stores of one folder (the app's data folder, which the platform chooses).
class FileStoreProvider : public rt::StoreProvider {
public:
    explicit FileStoreProvider(std::string folder);
    std::unique_ptr<rt::KeyValueStore> open(const std::string& name) override;
    const std::string& folder() const { return folder_; }

private:
    void removeStaleTemporaries(const std::string& file) const;
    std::string folder_;
};

class FileStore : public rt::KeyValueStore {
public:
    // 64 MiB: about 100,000 routes, years of trips.
    static constexpr std::int64_t kMaxFileBytes = std::int64_t(64) << 20;
    // The writer's text holds one comma, colon or bracket in 6 bytes at its densest (a list
    // of empty positions), in 13 on the whole.
    static constexpr std::size_t kMinBytesPerSeparator = 4;
    // Entries listed of a file (the app writes one): a file of more is no store of ours.
    static constexpr std::size_t kMaxEntries = 1000;

    // Reads the file at once; an unreadable one is moved aside and the store starts empty.
    explicit FileStore(std::string path);
    ~FileStore() override;

    // After holdWrites() the next save (the start's) is encoded at once but written to the
    // device only at releaseWrites(), so that it does not stand between the start and the
    // first frame. A later save, a read and the store's end write it first; later saves are
    // on the device when they return, as always.
    static void holdWrites();
    static void releaseWrites();

    // Dates stay ISO text: the reader knows which are dates.
    rt::Value get(const std::string& key) const override;
    bool read(const std::string& key, rt::ValueWriter& w) const override;
    bool holdsRecord(const std::string& key) const override;
    void keepBeforeReplacing(const std::string& reason) override;
    bool replaceAll(const std::string& key, const rt::ValueSource& entry) override;

    const std::string& path() const { return path_; }

    // The file's bytes: compact JSON, members in their order, dates as local ISO text.
    static std::string encode(const rt::ValueSource& root, std::size_t sizeHint = 0);

private:
    void load();
    // The reader of the file's checked bytes, read and checked again after a save or a
    // read let it go; nullptr when there is nothing to read.
    const rt::JsonReader* reader() const;
    bool moveAside(const std::string& reason);
    bool keepOriginal();
    bool writeDurably(const std::string& bytes);
    static void writeWaiting();  // the bytes of the save that waits, if one does

    std::string path_;
    mutable std::unique_ptr<rt::JsonReader> reader_;       // of the file, checked; until the entry has been read
    mutable std::vector<rt::JsonReader::Member> members_;  // of the file as it is on the device
    std::optional<std::string> keepReason_;                // a save first keeps the file aside, for this reason
    std::string waiting_;                                  // a held save's bytes
    std::size_t lastSize_ = 0;                             // the size of the last save: room for the next is made once
    bool writable_ = true;  // false when a damaged file could not be moved out of the way
};

}  // namespace store
