#include "store/FileStore.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <set>
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "store/DurableFile.hpp"
#include "store/JsonWriter.hpp"
#include "runtime/Date.hpp"
#include "runtime/ValueBuilder.hpp"

namespace store {

namespace {

void report(const std::string& line) { std::fprintf(stderr, "quentaro: %s\n", line.c_str()); }

std::string errnoText(int err) { return std::strerror(err); }

// Reads into `data` until `size` bytes or the end of the file; the count read, or -1 with errno.
ssize_t readUpTo(int fd, char* data, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, data + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

// "256 MiB", "64 KiB" or "100 bytes": a size limit as a reader of stderr takes it in.
std::string sizeText(std::int64_t bytes) {
    if (bytes % (1 << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes % (1 << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

// The file's bytes, padded for the parser; nothing but a regular file of bounded size is
// read (a FIFO or a device would never end). On failure `err` holds the errno, or 0 with
// `reason` saying what is wrong.
std::optional<simdjson::padded_string> readBounded(const std::string& path, std::int64_t maxBytes, int& err,
                                                   std::string& reason) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        err = errno;
        return std::nullopt;
    }
    struct stat st {};
    const auto fail = [&](int e, std::string why) {
        err = e;
        reason = std::move(why);
        ::close(fd);
        return std::nullopt;
    };
    if (::fstat(fd, &st) != 0) return fail(errno, {});
    if (!S_ISREG(st.st_mode)) return fail(0, "not a regular file");
    if (st.st_size > maxBytes) return fail(0, "larger than " + sizeText(maxBytes));
    const auto size = static_cast<std::size_t>(st.st_size);
    simdjson::padded_string bytes(size);
    const ssize_t n = readUpTo(fd, bytes.data(), size);
    if (n < 0) return fail(errno, {});
    const auto got = static_cast<std::size_t>(n);  // less: shorter than it was a moment ago
    ::close(fd);
    if (got < size) bytes = simdjson::padded_string(bytes.data(), got);
    // The parser's index holds four bytes for each comma, colon, bracket and value: packed
    // as the writer packs it, that stays within about its size. A small file may be packed
    // as densely as it likes.
    const std::string_view text(bytes.data(), bytes.size());
    const auto separators = static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return c == ',' || c == ':' || c == '[' || c == ']' || c == '{' || c == '}';
    }));
    if (separators > 4096 + text.size() / FileStore::kMinBytesPerSeparator) {
        err = 0;
        reason = "packed denser than this app writes (more than one comma, colon or bracket in " +
                 std::to_string(FileStore::kMinBytesPerSeparator) + " bytes)";
        return std::nullopt;
    }
    return bytes;
}

bool syncFolder(const std::string& folder, int& err) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) err = errno;
    ::close(fd);
    return ok;
}

// The folder that holds `path`: "." for a bare name.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates `folder` and the folders above it that are missing; 0 or the errno.
int makeFolders(const std::string& folder) {
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string step = folder.substr(0, end);
        struct stat st {};
        if (::mkdir(step.c_str(), 0777) != 0 && errno != EEXIST) return errno;
        if (::stat(step.c_str(), &st) != 0) return errno;
        if (!S_ISDIR(st.st_mode)) return ENOTDIR;
        if (end == std::string::npos) return 0;
    }
}

// Date and time for the name of a file moved aside, e.g. 20240501-123005.
std::string stamp() {
    rt::LocalTime t = rt::toLocal(rt::dateSource().now());
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

// A name beside `path` that is free: <path>.<kind>-<date and time>, with -2, -3, … when taken.
std::string nameBeside(const std::string& path, const char* kind) {
    const std::string base = path + "." + kind + "-" + stamp();
    std::string name = base;
    struct stat st {};
    for (int n = 2; ::lstat(name.c_str(), &st) == 0; ++n) name = base + "-" + std::to_string(n);
    return name;
}

// The first key that `members` hold twice (only the first of them is ever read), or nullptr.
const std::string* repeatedKey(const std::vector<rt::JsonReader::Member>& members) {
    std::vector<std::string_view> keys(members.size());
    std::transform(members.begin(), members.end(), keys.begin(), [](const auto& m) { return std::string_view(m.key); });
    std::sort(keys.begin(), keys.end());
    const auto twice = std::adjacent_find(keys.begin(), keys.end());
    if (twice == keys.end()) return nullptr;
    return &std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.key == *twice; })->key;
}

}  // namespace

namespace {
// The temporaries this process is writing right now, by name: a store opened while another
// store of the process saves must not take the other's temporary for a crash's leftover.
std::mutex liveTempsMutex;
std::set<std::string> liveTemps;

std::string nameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// mkostemp, with the new temporary known as live until the LiveTemp goes.
struct LiveTemp {
    explicit LiveTemp(std::string& path) : path_(path) {
        std::lock_guard<std::mutex> lock(liveTempsMutex);
        fd = ::mkostemp(path_.data(), O_CLOEXEC);
        if (fd >= 0) liveTemps.insert(nameOf(path_));
    }
    ~LiveTemp() {
        if (fd < 0) return;
        std::lock_guard<std::mutex> lock(liveTempsMutex);
        liveTemps.erase(nameOf(path_));
    }
    LiveTemp(const LiveTemp&) = delete;
    LiveTemp& operator=(const LiveTemp&) = delete;
    int fd = -1;

private:
    std::string& path_;
};
}  // namespace

// ---- provider ----

FileStoreProvider::FileStoreProvider(std::string folder, std::int64_t maxBytes)
    : folder_(std::move(folder)), maxBytes_(maxBytes) {}

std::unique_ptr<rt::KeyValueStore> FileStoreProvider::open(const std::string& name) {
    const std::string file = name + ".json";
    removeStaleTemporaries(file);
    if (folder_.empty()) return std::make_unique<FileStore>(file, order_, maxBytes_);
    return std::make_unique<FileStore>(folder_.back() == '/' ? folder_ + file : folder_ + "/" + file, order_,
                                       maxBytes_);
}

namespace {
// The process that writes a temporary named <file>.tmp-<pid>-XXXXXX; 0 for other names.
pid_t writerOf(std::string_view name, std::size_t prefixSize) {
    const std::string_view rest = name.substr(prefixSize);
    const auto dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || rest.find('-', dash + 1) != std::string_view::npos) return 0;
    long pid = 0;
    for (char ch : rest.substr(0, dash)) {
        if (ch < '0' || ch > '9' || pid > 99'999'999) return 0;
        pid = pid * 10 + (ch - '0');
    }
    return pid > 0 ? static_cast<pid_t>(pid) : 0;
}
}  // namespace

// A save cut off by a crash leaves its temporary file behind. One whose writer is gone
// goes at once (its name says which process wrote it); one of another name only when it
// is old, since a young one may belong to another instance saving right now.
void FileStoreProvider::removeStaleTemporaries(const std::string& file) const {
    const std::string folder = folder_.empty() ? "." : folder_;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const std::string prefix = file + ".tmp-";
    const std::time_t cutoff = std::time(nullptr) - 60;
    std::lock_guard<std::mutex> lock(liveTempsMutex);
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        if (name.substr(0, prefix.size()) != prefix || liveTemps.count(e->d_name)) continue;
        const std::string path = folder + "/" + e->d_name;
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        const pid_t writer = writerOf(name, prefix.size());
        const bool gone = writer == ::getpid() || (writer > 0 && ::kill(writer, 0) != 0 && errno == ESRCH);
        if (gone || st.st_mtime < cutoff) ::unlink(path.c_str());
    }
    ::closedir(dir);
}

// ---- encoding ----

std::string FileStore::encode(const rt::ValueSource& root, std::size_t sizeHint) {
    std::string out;
    out.reserve(sizeHint);
    {
        JsonWriter w(out);
        root.writeTo(w);
    }
    return out;
}

// ---- the order of saves ----

std::uint64_t SaveOrder::take() {
    std::lock_guard lock(mutex_);
    open_.insert(++taken_);
    return taken_;
}

void SaveOrder::waitTurn(std::uint64_t ticket) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return *open_.begin() >= ticket; });
}

void SaveOrder::close(std::uint64_t ticket) {
    {
        std::lock_guard lock(mutex_);
        open_.erase(ticket);
    }
    changed_.notify_all();
}

// ---- the store ----

FileStore::FileStore(std::string path, std::shared_ptr<SaveOrder> order, std::int64_t maxBytes)
    : path_(std::move(path)), order_(std::move(order)), maxBytes_(maxBytes) {}

double FileStore::fullness() const { return static_cast<double>(bytes_.load()) / static_cast<double>(maxBytes_); }

FileStore::~FileStore() {
    if (!saver_.joinable()) return;
    {
        std::lock_guard lock(queueMutex_);
        ending_ = true;  // the saving thread ends once the save that waits, if any, is done
    }
    changed_.notify_all();
    saver_.join();
}

std::uint64_t FileStore::enqueue(Save save) {
    std::vector<rt::SharedSource> done;  // let go here, on the caller's thread
    std::uint64_t number;
    {
        std::lock_guard lock(queueMutex_);
        number = save.number = ++made_;
        save.ticket = order_->take();
        if (next_) order_->close(next_->ticket);
        next_ = std::move(save);  // a save still waiting is dropped: this one replaces it
        done.swap(letGo_);
    }
    if (!saver_.joinable()) saver_ = std::thread([this] { run(); });
    changed_.notify_all();
    return number;
}

void FileStore::run() {
    std::unique_lock lock(queueMutex_);
    for (;;) {
        changed_.wait(lock, [&] { return next_ || ending_; });
        if (!next_) return;
        Save s = std::move(*next_);
        next_.reset();
        lock.unlock();
        order_->waitTurn(s.ticket);
        const bool ok = save(s);
        order_->close(s.ticket);
        lock.lock();
        done_ = s.number;
        lastOk_ = ok;
        if (s.owned) letGo_.push_back(std::move(*s.owned));
        changed_.notify_all();
    }
}

bool FileStore::flush() { return drain(); }

bool FileStore::saving() const {
    std::lock_guard lock(queueMutex_);
    return done_ < made_;
}

bool FileStore::drain() const {
    std::vector<rt::SharedSource> done;  // let go here, on the caller's thread
    std::unique_lock lock(queueMutex_);
    changed_.wait(lock, [&] { return done_ >= made_; });
    done.swap(letGo_);
    return lastOk_;
}

void FileStore::load() const {
    if (std::exchange(loaded_, true)) return;
    int err = 0;
    std::string reason;
    auto bytes = readBounded(path_, maxBytes_, err, reason);
    if (!bytes) {
        // Nothing stored yet (a missing folder, or one that cannot exist: saving reports it),
        // unless its head was handed over: then the file went while it was being read.
        if (err == ENOENT || err == ENOTDIR) {
            if (!headGiven_) return;
            readAsStored_ = false;
            report("cannot read " + path_ + " any more (" + errnoText(err) +
                   "); started with what its first bytes held");
            return;
        }
        moveAside(reason.empty() ? errnoText(err) : reason);
        return;
    }
    const auto size = static_cast<std::int64_t>(bytes->size());
    auto reader = std::make_unique<rt::JsonReader>(rt::JsonReader::Rules{.maxMembers = kMaxEntries});
    if (auto bad = reader->check(std::move(*bytes), members_)) {
        members_.clear();
        moveAside("unreadable JSON: " + *bad);
        return;
    }
    // Entries that are not records are left unread; a file of nothing else is not ours.
    const bool anyRecord = std::any_of(members_.begin(), members_.end(), [](const auto& m) { return m.record; });
    if (!members_.empty() && !anyRecord) {
        const std::string key = members_.front().key;
        members_.clear();
        moveAside("entry \"" + key + "\" is not a record");
        return;
    }
    // Read, but not as stored: a save would lose what the file holds.
    if (reader->mended() && !keepReason_) keepReason_ = "an escaped lone surrogate, read as \"?\"";
    if (const std::string* key = repeatedKey(members_); key && !keepReason_)
        keepReason_ = "entry \"" + *key + "\" repeated";
    if (keepReason_) readAsStored_ = false;
    reader_ = std::move(reader);
    bytes_ = size;
}

bool FileStore::moveAside(const std::string& reason) const {
    const std::string from = path_;
    const std::string to = nameBeside(from, "damaged");
    if (::rename(from.c_str(), to.c_str()) != 0) {
        int err = errno;
        writable_ = false;
        report("cannot read " + from + " (" + reason + ") nor move it aside (" + errnoText(err) +
               "); starting with the defaults, and nothing is saved in this run so the file stays as it is");
        return false;
    }
    int err = 0;
    syncFolder(folderOf(path_), err);
    report("cannot read " + from + " (" + reason + "); kept it as " + to + " and started with " +
           (headGiven_ ? "what its first bytes held" : "the defaults"));
    return true;
}

namespace {
// Gives the text a read has passed back to the system, a MiB at a time: its whole pages
// are dropped from memory (they would read as zeros), so that the records being built
// from the text take the room it held.
class GiveBack {
public:
    void operator()(const char* from, const char* to) {
        static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        const auto start = std::max(done_, (reinterpret_cast<std::uintptr_t>(from) + page - 1) & ~(page - 1));
        const auto end = reinterpret_cast<std::uintptr_t>(to) & ~(page - 1);
        if (end < start + kStep) return;
        // The system may pass the advice over: the text then stays as it was.
        ::madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
        done_ = end;
    }

private:
    static constexpr std::uintptr_t kStep = 1 << 20;
    std::uintptr_t done_ = 0;  // the end of what was given back
};
}  // namespace

rt::JsonReader* FileStore::reader() const {
    load();
    if (!reader_ && !members_.empty()) {
        int err = 0;
        std::string reason;
        std::vector<rt::JsonReader::Member> members;
        auto bytes = readBounded(path_, maxBytes_, err, reason);
        auto reader = std::make_unique<rt::JsonReader>(rt::JsonReader::Rules{.maxMembers = kMaxEntries});
        if (bytes && !reader->check(std::move(*bytes), members)) reader_ = std::move(reader);
    }
    return reader_.get();
}

bool FileStore::read(const std::string& key, rt::ValueWriter& w) const {
    drain();  // what is read is what was saved
    std::lock_guard lock(fileMutex_);
    rt::JsonReader* r = reader();
    const bool found = r && r->takeMember(key, w, GiveBack());
    reader_.reset();  // read once a run: what the file held goes as soon as the entry is in the records
    return found;
}

rt::Value FileStore::get(const std::string& key) const {
    rt::ValueBuilder b;
    return read(key, b) ? b.take() : rt::Value();
}

bool FileStore::holdsRecord(const std::string& key) const {
    drain();
    std::lock_guard lock(fileMutex_);
    load();
    return std::any_of(members_.begin(), members_.end(),
                       [&](const auto& m) { return m.key == key && m.record && !m.empty; });
}

namespace {
// The first `n` bytes of a regular file, or nothing.
std::optional<std::string> readStart(const std::string& path, std::size_t n) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::string bytes;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        bytes.resize(std::min<std::size_t>(n, static_cast<std::size_t>(st.st_size)));
        bytes.resize(static_cast<std::size_t>(std::max<ssize_t>(0, readUpTo(fd, bytes.data(), bytes.size()))));
    }
    ::close(fd);
    if (bytes.empty()) return std::nullopt;
    return bytes;
}

// `{"key":{…}}` cut before the record's first member whose value is a list, from the
// start of a file as the writer writes it: nothing when the start has another shape or
// holds no such member.
std::optional<std::string> headOf(const std::string& start, const std::string& key) {
    // {"key":{ with blanks between them, as a hand or another tool may have written it.
    std::size_t i = 0;
    const auto next = [&](std::string_view want) {
        while (i < start.size() && std::strchr(" \t\r\n", start[i]) && start[i] != '\0') ++i;
        if (start.compare(i, want.size(), want) != 0) return false;
        i += want.size();
        return true;
    };
    if (!next("{") || !next("\"" + key + "\"") || !next(":") || !next("{")) return std::nullopt;
    std::size_t memberStart = i - 1;  // where the member being read began: "{" or ","
    int depth = 2;
    bool inText = false;
    for (; i < start.size(); ++i) {
        const char c = start[i];
        if (inText) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
            continue;
        }
        switch (c) {
        case '"':
            inText = true;
            break;
        case '{':
            ++depth;
            break;
        case '}':
            if (--depth < 2) return std::nullopt;  // the record ends without a list
            break;
        case '[':
            if (depth == 2) return start.substr(0, memberStart + (start[memberStart] == '{' ? 1 : 0)) + "}}";
            ++depth;
            break;
        case ']':
            --depth;
            break;
        case ',':
            if (depth == 2) memberStart = i;
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}
}  // namespace

bool FileStore::readHead(const std::string& key, rt::ValueWriter& w) const {
    std::lock_guard lock(fileMutex_);
    if (loaded_) return false;
    const auto start = readStart(path_, kHeadBytes);
    const auto head = start ? headOf(*start, key) : std::nullopt;
    if (!head) return false;
    rt::JsonReader reader(rt::JsonReader::Rules{.maxMembers = kMaxEntries});
    std::vector<rt::JsonReader::Member> members;
    // What the head cannot show as stored is left to the reading of the whole file.
    if (reader.check(simdjson::padded_string(*head), members) || reader.mended()) return false;
    headGiven_ = reader.readMember(key, w);
    return headGiven_;
}

bool FileStore::holdsAllStored() const {
    {
        std::lock_guard lock(fileMutex_);
        load();
        if (!readAsStored_ || !writable_) return false;
    }
    // A file moved aside as damaged, by this run or an earlier one, holds what no run read.
    const std::string folder = folderOf(path_);
    const std::string file = path_.substr(path_.find_last_of('/') + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return true;
    bool none = true;
    for (const dirent* e = ::readdir(dir); e && none; e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        const std::string prefix = file + ".damaged-";
        if (name.substr(0, prefix.size()) == prefix) none = false;
    }
    ::closedir(dir);
    return none;
}

void FileStore::keepBeforeReplacing(const std::string& reason) {
    std::lock_guard lock(fileMutex_);
    if (!keepReason_) keepReason_ = reason;
    readAsStored_ = false;
}

// The file as it is, under a dated name beside it, before a save replaces it: a hard link,
// so that it stays byte for byte without a copy.
bool FileStore::keepOriginal() {
    const std::string from = path_;
    const std::string to = nameBeside(from, "kept");
    if (::link(from.c_str(), to.c_str()) != 0) {
        report("not saving to " + from + ": it holds data this version does not read (" + *keepReason_ +
               "), and it could not be kept as " + to + " (" + errnoText(errno) + ")");
        return false;
    }
    report(from + " holds data this version does not read (" + *keepReason_ + "); kept it as " + to);
    keepReason_.reset();
    return true;
}

// A save that the caller waits for needs no thread: it is made here, after the saves
// made before it, and counts as the newest one done.
bool FileStore::replaceAll(const std::string& key, const rt::ValueSource& entry) {
    drain();
    Save s;
    s.key = key;
    s.borrowed = &entry;
    {
        std::lock_guard lock(queueMutex_);
        s.number = ++made_;
        s.ticket = order_->take();
    }
    order_->waitTurn(s.ticket);
    const bool ok = save(s);
    order_->close(s.ticket);
    {
        std::lock_guard lock(queueMutex_);
        done_ = s.number;
        lastOk_ = ok;
    }
    changed_.notify_all();
    return ok;
}

void FileStore::replaceLater(const std::string& key, rt::SharedSource entry) {
    Save s;
    s.key = key;
    s.owned = std::move(entry);
    enqueue(std::move(s));
}

// One save, on the saving thread or the caller of replaceAll, with the file's state its
// own until it is done.
bool FileStore::save(const Save& s) {
    std::lock_guard lock(fileMutex_);
    load();
    if (!writable_) {
        report("not saving to " + path_ + ": it holds unreadable data that could not be moved aside");
        return false;
    }
    const bool othersDropped =
        std::any_of(members_.begin(), members_.end(), [&](const auto& m) { return m.key != s.key; });
    if (othersDropped && !keepReason_) keepReason_ = "entries beside \"" + s.key + "\"";
    if (keepReason_ && !members_.empty() && !keepOriginal()) return false;
    std::string head;  // the entry's first bytes: "{" and what follows
    if (!writeDurably(s.key, s, head)) return false;
    keepReason_.reset();
    reader_.reset();  // a later read takes what is on the device now
    members_ = {{s.key, true, head == "{}"}};
    return true;
}

namespace {
constexpr off_t kWritebackStep = 4 << 20;

// Asks the device to start writing what `fd` holds at [from, from + n) without waiting.
void startWriteback(int fd, off_t from, off_t n) {
#ifdef SYNC_FILE_RANGE_WRITE
    ::sync_file_range(fd, from, n, SYNC_FILE_RANGE_WRITE);
#else
    (void)fd, (void)from, (void)n;  // the sync at the end does it all
#endif
}

// Everything of `bytes` into `fd`; 0 or the errno.
int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}
}  // namespace

bool FileStore::writeDurably(const std::string& key, const rt::ValueSource& entry, std::string& head) {
    const std::string target = path_;
    const std::string folder = folderOf(path_);
    // A name of its own for every save, so that two instances never write into one file.
    // The writer's process id in the name tells a later start whether the writer is gone.
    std::string temp = target + ".tmp-" + std::to_string(::getpid()) + "-XXXXXX";
    auto fail = [&](const char* step, int err, bool removeTemp) {
        if (removeTemp) ::unlink(temp.c_str());
        report("could not save " + target + " (" + step + ": " + errnoText(err) + "); the previous save stays");
        return false;
    };

    if (const int err = makeFolders(folder)) return fail("creating the folder", err, false);
    LiveTemp live(temp);
    int fd = live.fd;
    if (fd < 0) return fail("creating the temporary file", errno, false);
    // The file holds names and addresses: owner only, whatever the umask or an old temp had.
    if (::fchmod(fd, 0600) != 0) {
        int err = errno;
        ::close(fd);
        return fail("setting the file mode", err, true);
    }
    // {"key":entry}, the entry written straight into the file as it is encoded. The device
    // starts on each few megabytes at once, so that the sync at the end has little left.
    // A file beyond the size a start reads would be moved aside there with everything it
    // holds: such a save is refused, and the previous file stays readable.
    int err = 0;
    off_t written = 0, started = 0;
    bool tooLarge = false;
    const auto toFile = [&](std::string_view piece) {
        if (err || tooLarge) return;
        written += static_cast<off_t>(piece.size());
        if (written > maxBytes_) {
            tooLarge = true;
            return;
        }
        err = writeAll(fd, piece);
        if (written - started < kWritebackStep) return;
        startWriteback(fd, started, written - started);
        started = written;
    };
    {
        JsonWriter w(toFile);
        w.beginObject();
        w.key(key);
    }
    {
        JsonWriter w([&](std::string_view piece) {
            if (head.size() < 2) head.append(piece.substr(0, 2 - head.size()));
            toFile(piece);
        });
        entry.writeTo(w);
    }
    toFile("}");
    if (err) {
        ::close(fd);
        return fail("writing", err, true);
    }
    if (tooLarge) {
        ::close(fd);
        ::unlink(temp.c_str());
        bytes_ = written;  // beyond the room: fullness() says so
        report("not saving to " + target + ": it would be larger than " + sizeText(maxBytes_) +
               ", more than a start reads; the previous save stays");
        return false;
    }
    if (head.empty() || head[0] != '{') {
        ::close(fd);
        ::unlink(temp.c_str());
        report("not saving to " + target + ": an entry must be a record");
        return false;
    }
    if (::fsync(fd) != 0) {
        err = errno;
        ::close(fd);
        return fail("syncing the file", err, true);
    }
    if (::close(fd) != 0) return fail("closing the file", errno, true);
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail("replacing the file", errno, true);
    bytes_ = written;
    if (!syncFolder(folder, err)) {
        report("saved " + target + " but could not sync its folder (" + errnoText(err) + ")");
        return false;
    }
    return true;
}

}  // namespace store

namespace store {

bool writeWholeFile(const std::string& path, std::string_view bytes) {
    const std::string folder = folderOf(path);
    std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-XXXXXX";
    auto fail = [&](const char* step, int err, bool removeTemp) {
        if (removeTemp) ::unlink(temp.c_str());
        report("could not write " + path + " (" + step + ": " + errnoText(err) + ")");
        return false;
    };
    if (const int err = makeFolders(folder)) return fail("creating the folder", err, false);
    LiveTemp live(temp);
    int fd = live.fd;
    if (fd < 0) return fail("creating the temporary file", errno, false);
    int err = ::fchmod(fd, 0600) != 0 ? errno : writeAll(fd, bytes);
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err) return fail("writing", err, true);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("replacing the file", errno, true);
    if (!syncFolder(folder, err)) return fail("syncing the folder", err, false);
    return true;
}

}  // namespace store
