/*
 * Keeps each trip's trace as a text file of checksummed lines and reads it back, even after a
 * write was cut short. begin opens or continues a file and hands its descriptor to a
 * FileTraceWriter, whose append writes the lines encode makes; read loads the bytes and passes
 * them to decode, which checks each point through parseLine. Appends run on the caller's thread
 * and syncs on a second one, which share the descriptor and two flags under a mutex. Names must
 * pass validName before they become part of a path.
 */
#include "store/FileTraceStore.hpp"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace store {

namespace {

void report(const std::string& line) { std::fprintf(stderr, "quentaro: %s\n", line.c_str()); }

constexpr std::string_view kFolderName = "traces";

// Table-driven CRC-32, one byte per step, low bit first; the table is built on the first call.
// Empty text gives 0, since the start value and the final XOR cancel out. encode and parseLine
// must both use it, or stored lines stop reading back.
std::uint32_t crc32(std::string_view bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// NaN stands for an unknown value and leaves the field empty, which parseNumber turns back into
// NaN for the optional fields. The shortest form of a double takes at most 24 characters, so the
// buffer suffices.
void appendNumber(std::string& out, double v) {
    if (std::isnan(v)) return;
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// A number of a point line; an empty field is NaN where `optional`.
bool parseNumber(std::string_view field, double& v, bool optional) {
    if (field.empty()) {
        v = std::nan("");
        return optional;
    }
    auto r = std::from_chars(field.data(), field.data() + field.size(), v);
    // The whole field must be consumed, so "12x" fails, as does a last field that holds a further
    // comma. Text such as "inf" or "nan" parses but is refused as not finite.
    return r.ec == std::errc() && r.ptr == field.data() + field.size() && std::isfinite(v);
}

std::optional<rt::TracePoint> parseLine(std::string_view line) {
    const auto star = line.rfind('*');
    // The star and its eight hex digits make exactly 9 characters, so a line cut inside its
    // checksum fails here.
    if (star == std::string_view::npos || line.size() - star != 9) return std::nullopt;
    const std::string_view text = line.substr(0, star);
    std::uint32_t check = 0;
    auto hex = line.substr(star + 1);
    auto r = std::from_chars(hex.data(), hex.data() + hex.size(), check, 16);
    if (r.ec != std::errc() || r.ptr != hex.data() + hex.size() || check != crc32(text)) return std::nullopt;

    std::array<std::string_view, 5> fields;
    std::size_t from = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The first four fields end at a comma; the fifth takes the rest of the text. For
        // "1000,1.5,2,,5" the fields are 1000, 1.5, 2, an empty speed and 5.
        const auto comma = i + 1 < fields.size() ? text.find(',', from) : text.size();
        if (comma == std::string_view::npos) return std::nullopt;
        fields[i] = text.substr(from, comma - from);
        from = comma + 1;
    }
    if (from != text.size() + 1) return std::nullopt;
    rt::TracePoint p;
    auto ms = std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), p.ms);
    if (ms.ec != std::errc() || ms.ptr != fields[0].data() + fields[0].size()) return std::nullopt;
    if (!parseNumber(fields[1], p.latitude, false) || !parseNumber(fields[2], p.longitude, false) ||
        !parseNumber(fields[3], p.speed, true) || !parseNumber(fields[4], p.accuracy, true))
        return std::nullopt;
    if (std::abs(p.latitude) > 90 || std::abs(p.longitude) > 180) return std::nullopt;
    return p;
}

// write may take only part of the bytes, so the loop goes on with the rest: if 30 of 50 are taken,
// the next call offers the last 20. A signal's interruption is retried; a result of 0 counts as
// failure, which keeps the loop from spinning.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A new directory entry lasts through a power loss only once its directory is synced too; syncing
// the file alone need not cover its name.
bool syncPath(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The writer of one trace: appends on the caller's thread, syncs on its own.
class FileTraceWriter : public rt::TraceWriter {
public:
    FileTraceWriter(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    // The thread is joined before the descriptor is closed, so it can't sync a closed or reused
    // one. The last fdatasync covers points appended since the latest sync, and a request the
    // thread left when it saw ending_.
    ~FileTraceWriter() override {
        {
            std::lock_guard lock(mutex_);
            ending_ = true;
        }
        wake_.notify_one();
        if (syncer_.joinable()) syncer_.join();
        ::fdatasync(fd_);
        ::close(fd_);
    }

    void append(const rt::TracePoint& p) override {
        if (broken_) return;
        if (!writeAll(fd_, FileTraceStore::encode(p))) {
            broken_ = true;
            report("the trace " + path_ + " takes no more points: " + std::strerror(errno));
        }
    }

    // The flag is set before the thread starts or is notified, so the wait's condition sees the
    // request even if the notification comes first. syncer_ and broken_ are outside the mutex:
    // append, sync and destruction must not overlap.
    void sync() override {
        {
            std::lock_guard lock(mutex_);
            syncWanted_ = true;
        }
        if (!syncer_.joinable()) syncer_ = std::thread([this] { run(); });
        wake_.notify_one();
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return syncWanted_ || ending_; });
            if (ending_) return;  // the end syncs
            // Cleared before the lock is released, so a sync asked for during fdatasync causes
            // another pass. Several requests in that time merge into one. Unlocking keeps sync()
            // from waiting on the device.
            syncWanted_ = false;
            lock.unlock();
            ::fdatasync(fd_);
            lock.lock();
        }
    }

    const int fd_;
    const std::string path_;
    bool broken_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool syncWanted_ = false, ending_ = false;
    std::thread syncer_;  // started by the first sync
};

}  // namespace

FileTraceStore::FileTraceStore(std::string folder) : folder_(std::move(folder)) {}

std::string FileTraceStore::encode(const rt::TracePoint& p) {
    std::string line;
    line.reserve(80);
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, p.ms);
    line.append(buf, r.ptr);
    for (double v : {p.latitude, p.longitude, p.speed, p.accuracy}) {
        line += ',';
        appendNumber(line, v);
    }
    char check[16];
    std::snprintf(check, sizeof check, "*%08x\n", static_cast<unsigned>(crc32(line)));
    return line + check;
}

rt::TraceContent FileTraceStore::decode(std::string_view bytes) {
    rt::TraceContent c;
    c.state = rt::TraceContent::State::Whole;
    // Empty input skips the loop and comes back Whole with no points.
    for (bool header = true; !bytes.empty(); header = false) {
        const auto end = bytes.find('\n');
        const std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        const bool last = bytes.empty();  // where an append was torn
        if (header) {
            if (line == kHeader) continue;
            // A header torn at the trace's start holds nothing yet; anything else is no trace.
            if (!last || !kHeader.starts_with(line)) c.state = rt::TraceContent::State::Damaged;
            return c;
        }
        if (auto p = parseLine(line))
            c.points.push_back(*p);
        else if (!last)
            c.state = rt::TraceContent::State::Damaged;
    }
    return c;
}

std::unique_ptr<rt::TraceWriter> FileTraceStore::begin(const std::string& name) {
    if (!validName(name)) return nullptr;
    const std::string folder = folder_ + "/" + std::string(kFolderName);
    // Only a folder just made needs its parent synced; one that exists already is the usual case,
    // not an error.
    if (::mkdir(folder.c_str(), 0700) == 0)
        syncPath(folder_);
    else if (errno != EEXIST) {
        report("the traces cannot be kept in " + folder + ": " + std::strerror(errno));
        return nullptr;
    }
    const std::string path = folder_ + "/" + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        report("the trace " + path + " cannot be written: " + std::strerror(errno));
        if (fd >= 0) ::close(fd);
        return nullptr;
    }
    // An existing trace is continued through O_APPEND, so the header goes only into an empty file.
    if (st.st_size == 0) {
        if (!writeAll(fd, std::string(kHeader) + "\n")) {
            ::close(fd);
            return nullptr;
        }
        syncPath(folder);  // the file's name is on the device with the trip's first checkpoint
    }
    return std::make_unique<FileTraceWriter>(fd, path);
}

rt::TraceContent FileTraceStore::read(const std::string& name) const {
    rt::TraceContent damaged;
    damaged.state = rt::TraceContent::State::Damaged;
    if (!validName(name)) return damaged;
    // O_NONBLOCK keeps the open from hanging on a FIFO, which the regular-file check then turns
    // away. A missing file gives a default TraceContent, not a Damaged one.
    const int fd = ::open((folder_ + "/" + name).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? rt::TraceContent{} : damaged;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return damaged;
    }
    // An oversized file is read up to the limit and its points are kept, but the result is marked
    // Damaged even if each line passes.
    const bool tooLarge = st.st_size > kMaxFileBytes;
    std::string bytes(static_cast<std::size_t>(tooLarge ? kMaxFileBytes : st.st_size), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // The file may have shrunk since fstat or a read may have failed; the unfilled zero bytes must
    // not reach decode.
    bytes.resize(got);
    rt::TraceContent c = decode(bytes);
    if (tooLarge) c.state = rt::TraceContent::State::Damaged;
    return c;
}

std::vector<std::string> FileTraceStore::names() const {
    std::vector<std::string> found;
    DIR* dir = ::opendir((folder_ + "/" + std::string(kFolderName)).c_str());
    if (!dir) return found;
    while (const dirent* e = ::readdir(dir)) {
        // Names carry the folder prefix, as in "traces/<id>", so they can go straight to read and
        // remove.
        std::string name = std::string(kFolderName) + "/" + e->d_name;
        if (validName(name)) found.push_back(std::move(name));
    }
    ::closedir(dir);
    return found;
}

bool FileTraceStore::remove(const std::string& name) {
    if (!validName(name)) return false;
    // A file that is already gone counts as removed.
    return ::unlink((folder_ + "/" + name).c_str()) == 0 || errno == ENOENT;
}

}  // namespace store
