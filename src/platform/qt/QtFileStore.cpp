/*
 * Keeps a store's entries in one JSON file, which a save replaces as a whole or not at all.
 * Opening a store sweeps old temporary files, then the constructor loads and checks the file;
 * content it can't use is moved aside, and if even that fails, writable_ goes false and saves are
 * refused. A save streams the entry through JsonWriter into buffer_, and writeDurably puts that
 * text on disk. Afterwards root_ is emptied and reread_ set, so the next get() parses the file
 * again.
 */
#include "platform/qt/QtFileStore.hpp"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/qt/JsonWriter.hpp"
#include "runtime/Date.hpp"

namespace {

void report(const std::string& line) { std::fprintf(stderr, "quentaro: %s\n", line.c_str()); }

// Paths reach the POSIX calls in the encoding Qt uses for file names, so both sides mean the same
// file.
std::string local(const QString& s) { return QFile::encodeName(s).toStdString(); }

std::string errnoText(int err) { return std::strerror(err); }

// Reads to the end of the file in 64 KiB steps. On false, err holds the errno and out may hold a
// part of the file, so use out only on true.
bool readAll(const std::string& path, QByteArray& out, int& err) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return false;
    }
    out.clear();
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal can interrupt the read before a byte arrives; that is no error, so it is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // errno is copied before close(), which may overwrite it.
            err = errno;
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buf, static_cast<qsizetype>(n));
    }
    ::close(fd);
    return true;
}

// Syncing the folder makes a rename inside it survive a power loss; syncing the file alone covers
// its contents, not its name.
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

// Date and time for the name of a file moved aside, e.g. 20240501-123005.
std::string stamp() {
    rt::LocalTime t = rt::toLocal(rt::dateSource().now());
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

}  // namespace

// ---- provider ----

QtFileStoreProvider::QtFileStoreProvider(QString folder) : folder_(resolveFolder(folder)) {}

QString QtFileStoreProvider::resolveFolder(const QString& option) {
    if (!option.isEmpty()) return option;
    // A variable that is set but empty counts as unset: *env is then the terminating zero.
    if (const char* env = std::getenv("QUENTARO_DATA_DIR"); env && *env) return QFile::decodeName(env);
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

std::unique_ptr<rt::KeyValueStore> QtFileStoreProvider::open(const std::string& name) {
    const QString file = QString::fromStdString(name) + ".json";
    removeStaleTemporaries(file);
    return std::make_unique<QtFileStore>(QDir(folder_).filePath(file));
}

// A save cut off by a crash leaves its temporary file behind. Only old ones go: a young
// one may belong to another instance that is saving right now.
void QtFileStoreProvider::removeStaleTemporaries(const QString& file) const {
    const QDir dir(folder_);
    const QDateTime cutoff = QDateTime::currentDateTime().addSecs(-60);
    // The pattern has to match the names writeDurably makes, the target's name plus ".tmp-" and
    // six characters. Change both together, or leftovers stay for good.
    for (const QFileInfo& f : dir.entryInfoList({file + ".tmp-*"}, QDir::Files | QDir::Hidden))
        if (f.lastModified() < cutoff) QFile::remove(f.absoluteFilePath());
}

// ---- encoding ----

namespace {

// The UTF-8 of a string read from the file, in one step: QString::toStdString() goes
// through a byte array, an extra copy for every text and name of every stored record.
// A lone surrogate (from an escape) is left to Qt's own conversion.
std::string utf8(const QString& s) {
    const char16_t* u = reinterpret_cast<const char16_t*>(s.utf16());
    const qsizetype n = s.size();
    // The first pass counts the bytes, so the string is allocated once at its exact size and the
    // second pass can write through a bare pointer. Both passes must agree on the length of each
    // character.
    std::size_t length = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = u[i];
        if (c < 0x80) {
            length += 1;
        } else if (c < 0x800) {
            length += 2;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // Catches a low surrogate with no high one before it, a high one at the end, and a
            // high one without a low one after it. Past this loop the pairs are complete, which is
            // why the second pass may read u[++i] unchecked.
            if (c >= 0xDC00 || i + 1 == n || u[i + 1] < 0xDC00 || u[i + 1] > 0xDFFF) return s.toStdString();
            length += 4;
            ++i;
        } else {
            length += 3;
        }
    }
    std::string out(length, '\0');
    char* p = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = u[i];
        if (c < 0x80) {
            *p++ = static_cast<char>(c);
            continue;
        }
        // Joins a pair into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600, written below as the four bytes F0 9F 98 80.
        if (c >= 0xD800 && c <= 0xDBFF) c = 0x10000 + ((c - 0xD800) << 10) + (u[++i] - 0xDC00);
        if (c < 0x800) {
            *p++ = static_cast<char>(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            *p++ = static_cast<char>(0xE0 | (c >> 12));
            *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        } else {
            *p++ = static_cast<char>(0xF0 | (c >> 18));
            *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace

rt::Value QtFileStore::fromJson(const QJsonValue& v) {
    switch (v.type()) {
        case QJsonValue::Bool: return rt::Value(v.toBool());
        case QJsonValue::Double: return rt::Value(v.toDouble());
        case QJsonValue::String: return rt::Value(utf8(v.toString()));
        case QJsonValue::Array: {
            const QJsonArray a = v.toArray();
            rt::Value::Array out;
            out.reserve(static_cast<std::size_t>(a.size()));
            for (const auto& e : a) out.push_back(fromJson(e));
            return rt::Value(std::move(out));
        }
        case QJsonValue::Object: {
            const QJsonObject o = v.toObject();
            rt::Value::Object out;
            out.reserve(static_cast<std::size_t>(o.size()));
            // QJsonObject holds its members sorted by key, so they arrive in that order and not in
            // the file's.
            for (auto it = o.begin(); it != o.end(); ++it) out.emplace_back(utf8(it.key()), fromJson(it.value()));
            return rt::Value(std::move(out));
        }
        // Null ends up here as an unset value, so a not-a-number, which is saved as null, comes
        // back unset.
        default: return rt::Value();
    }
}

std::string QtFileStore::encode(const rt::ValueSource& root, std::size_t sizeHint) {
    std::string out;
    out.reserve(sizeHint);
    {
        JsonWriter w(out);
        root.writeTo(w);
    }
    return out;
}

// ---- the store ----

QtFileStore::QtFileStore(QString path) : path_(std::move(path)) { load(); }

// root_ is filled only by the last line, so each early return leaves the store empty.
void QtFileStore::load() {
    QByteArray bytes;
    int err = 0;
    if (!readAll(local(path_), bytes, err)) {
        // Nothing stored yet (a missing folder, or one that cannot exist: saving reports it).
        if (err == ENOENT || err == ENOTDIR) return;
        moveAside(errnoText(err));
        return;
    }
    QJsonParseError parseError{};
    QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        moveAside("not JSON: " + parseError.errorString().toStdString() + " at byte " +
                  std::to_string(parseError.offset));
        return;
    }
    if (!doc.isObject()) {
        moveAside("not a JSON object");
        return;
    }
    QJsonObject root = doc.object();
    // One bad entry condemns the whole file. A save writes a single entry over everything, so the
    // file must be put aside while its other entries are still in it.
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (!it.value().isObject()) {
            moveAside("entry \"" + it.key().toStdString() + "\" is not a record");
            return;
        }
    }
    root_ = std::move(root);
}

bool QtFileStore::moveAside(const std::string& reason) {
    const std::string from = local(path_);
    const std::string base = from + ".damaged-" + stamp();
    std::string to = base;
    struct stat st {};
    // rename() would silently replace an existing file, so a free name is sought: a second damaged
    // file in the same second gets "-2", a third "-3". lstat() also counts a dangling link as
    // taken.
    for (int n = 2; ::lstat(to.c_str(), &st) == 0; ++n) to = base + "-" + std::to_string(n);
    if (::rename(from.c_str(), to.c_str()) != 0) {
        int err = errno;
        // From here replaceAll() refuses to save, since its rename would destroy the only copy of
        // the unreadable data.
        writable_ = false;
        report("cannot read " + from + " (" + reason + ") nor move it aside (" + errnoText(err) +
               "); starting with the defaults, and nothing is saved in this run so the file stays as it is");
        return false;
    }
    int err = 0;
    syncFolder(local(QFileInfo(path_).absolutePath()), err);
    report("cannot read " + from + " (" + reason + "); kept it as " + to + " and started with the defaults");
    return true;
}

rt::Value QtFileStore::get(const std::string& key) const {
    if (reread_) {
        // Cleared before the read, so that a failed read is not repeated on each call; root_ then
        // stays empty, as replaceAll() left it.
        reread_ = false;
        QByteArray bytes;
        int err = 0;
        if (readAll(local(path_), bytes, err)) root_ = QJsonDocument::fromJson(bytes).object();
    }
    auto it = root_.constFind(QString::fromStdString(key));
    return it == root_.constEnd() ? rt::Value() : fromJson(*it);
}

// Makes key the sole entry of the file: what was stored under other keys is gone after a
// successful save.
bool QtFileStore::replaceAll(const std::string& key, const rt::ValueSource& entry) {
    if (!writable_) {
        report("not saving to " + local(path_) + ": it holds unreadable data that could not be moved aside");
        return false;
    }
    // The file is {"key":entry}, written straight from the entry into the text of the last
    // save: its memory is ready, where fresh memory of that size would cost more to touch
    // than the encoding itself.
    std::string& bytes = buffer_;
    bytes.clear();
    std::size_t entryStart = 0;
    {
        JsonWriter w(bytes);
        w.beginObject();
        w.key(key);
        entryStart = w.size();
        entry.writeTo(w);
        w.endObject();
    }
    // Anything but an object would be saved now and then rejected as damaged by the next load(),
    // so it is refused before the disk is touched. The index is valid even if the entry wrote
    // nothing, because the outer closing brace follows.
    if (bytes[entryStart] != '{') {
        report("not saving to " + local(path_) + ": an entry must be a record");
        return false;
    }
    if (!writeDurably(bytes)) return false;
    // A later get() reads back what is on the device now.
    root_ = {};
    reread_ = true;
    return true;
}

// The order of steps carries the guarantee. The contents are synced before the rename, so the
// target's name never leads to half-written data after a crash, and the folder is synced last, so
// the rename itself endures. Until the rename, a failure leaves the target untouched.
bool QtFileStore::writeDurably(const std::string& bytes) {
    const std::string target = local(path_);
    const std::string folder = local(QFileInfo(path_).absolutePath());
    // A name of its own for every save, so that two instances never write into one file.
    std::string temp = target + ".tmp-XXXXXX";
    // The error number comes in as an argument, so it is taken before unlink() can change errno.
    auto fail = [&](const char* step, int err, bool removeTemp) {
        if (removeTemp) ::unlink(temp.c_str());
        report("could not save " + target + " (" + step + ": " + errnoText(err) + "); the previous save stays");
        return false;
    };

    // mkpath() tells only true or false. Zeroing errno keeps a stale value out of the message, and
    // EIO stands in when none was set.
    errno = 0;
    if (!QDir().mkpath(QFileInfo(path_).absolutePath())) return fail("creating the folder", errno ? errno : EIO, false);
    // The X's are replaced inside temp itself, so from here on it holds the real name for unlink()
    // and rename(). It lies beside the target because rename() cannot cross file systems.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail("creating the temporary file", errno, false);
    // The file holds names and addresses: owner only, whatever the umask or an old temp had.
    if (::fchmod(fd, 0600) != 0) {
        int err = errno;
        ::close(fd);
        return fail("setting the file mode", err, true);
    }
    const char* p = bytes.data();
    std::size_t left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        // write() may take only part of the data: if it takes 65536 of 100000 bytes, the next
        // round starts there with 34464 left.
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            return fail("writing", err, true);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        return fail("syncing the file", err, true);
    }
    // close() can still report a failed write, so it is checked before the old file is replaced.
    if (::close(fd) != 0) return fail("closing the file", errno, true);
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail("replacing the file", errno, true);
    int err = 0;
    // The new file is already in place here; false says only that it might not outlast a power
    // loss.
    if (!syncFolder(folder, err)) {
        report("saved " + target + " but could not sync its folder (" + errnoText(err) + ")");
        return false;
    }
    return true;
}
