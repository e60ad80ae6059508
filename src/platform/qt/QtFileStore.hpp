#pragma once
// The local key-value store as a JSON file in the user's data folder: the store "name"
// is the file <folder>/<name>.json, holding one JSON object whose members are the store's
// entries (each a record, i.e. a JSON object). Not-a-number and unset values are written
// as null, dates as ISO text in local time with milliseconds.
//
// Writing is atomic and durable: a temporary file in the same folder is written, synced
// and renamed over the old file, then the folder is synced. A failed write leaves the
// previous file as it was and reports one line on stderr. A file that cannot be read is
// moved aside under a name with the date and never overwritten or deleted.
#include <QJsonObject>
#include <QString>
#include <memory>
#include <string>

#include "runtime/Services.hpp"

class QtFileStoreProvider : public rt::StoreProvider {
public:
    // `folder` empty: QUENTARO_DATA_DIR if set, else the platform's app data location.
    explicit QtFileStoreProvider(QString folder = {});
    std::unique_ptr<rt::KeyValueStore> open(const std::string& name) override;
    const QString& folder() const { return folder_; }

    // The folder the app uses: the option's value, else QUENTARO_DATA_DIR, else
    // QStandardPaths::AppDataLocation.
    static QString resolveFolder(const QString& option);

private:
    void removeStaleTemporaries(const QString& file) const;
    QString folder_;
};

class QtFileStore : public rt::KeyValueStore {
public:
    // Reads the file at once; an unreadable one is moved aside and the store starts empty.
    explicit QtFileStore(QString path);

    rt::Value get(const std::string& key) const override;
    bool replaceAll(const std::string& key, const rt::ValueSource& entry) override;

    const QString& path() const { return path_; }

    // The file's bytes: compact JSON, members in their order, dates as local ISO text.
    static std::string encode(const rt::ValueSource& root, std::size_t sizeHint = 0);
    // A value read from the file (dates stay ISO text: the reader knows which are dates).
    static rt::Value fromJson(const QJsonValue& v);

private:
    void load();
    bool moveAside(const std::string& reason);
    bool writeDurably(const std::string& bytes);

    QString path_;
    mutable QJsonObject root_;
    mutable bool reread_ = false;  // root_ is out of date after a write
    std::string buffer_;           // the text of the last save, reused by the next
    bool writable_ = true;  // false when a damaged file could not be moved out of the way
};
