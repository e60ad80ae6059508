#pragma once
// Interfaces of the device services. The Qt backend implements them with real
// components; tests/support has fakes that record what was asked of them.
// Every optional service answers supported() and must never throw into the app.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Date.hpp"
#include "Value.hpp"
#include "ValueWriter.hpp"

namespace rt {

class Image;
class Container;

// --- position sensor -------------------------------------------------------------
struct PositionUpdate {
    double latitude = 0, longitude = 0;  // degrees, finite and in range
    double horizontalAccuracy = 0;       // metres; NaN: the source did not report it
    double speed = 0;                    // metres per second; 0 when not reported
    bool speedReported = false;          // the source measured `speed` (a receiver's Doppler)
    Date timestamp;
};
class PositionSource {
public:
    virtual ~PositionSource() = default;
    virtual bool available() const = 0;
    virtual void setUpdateInterval(int ms) = 0;
    virtual void start(std::function<void(const PositionUpdate&)> onUpdate) = 0;
};

// --- sound -----------------------------------------------------------------------
class SoundService {
public:
    virtual ~SoundService() = default;
    // Plays an embedded sound once; `onFinished` comes later, also when nothing could be
    // played (no audio device), so that a caller's "playing" mark is always cleared.
    virtual void play(const std::string& asset, std::function<void()> onFinished) = 0;
};

// --- local key-value store -------------------------------------------------------
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    // Null when the key is absent.
    virtual Value get(const std::string& key) const = 0;
    // Hands the entry under `key` to `w` as it is stored (dates as their text where the
    // store keeps text), without a tree of Values where the store can; false when absent.
    virtual bool read(const std::string& key, ValueWriter& w) const {
        const Value v = get(key);
        if (v.isNull()) return false;
        v.writeTo(w);
        return true;
    }
    // Hands `w` the leading members of the record under `key`, those before its first
    // list, where the store can do so at once without reading the rest; false where it
    // cannot (then read() hands over the whole record).
    virtual bool readHead(const std::string& key, ValueWriter& w) const {
        (void)key, (void)w;
        return false;
    }
    // True when a record with at least one field is stored under `key`.
    virtual bool holdsRecord(const std::string& key) const {
        const Value v = get(key);
        return v.isObject() && !v.asObject().empty();
    }
    // The reader did not understand all that it read: before the next replaceAll() the
    // present content is kept aside, once, so that nothing is lost unseen.
    virtual void keepBeforeReplacing(const std::string& reason) { (void)reason; }
    // Clears the store, puts what `entry` writes (a record) under `key` and writes it to
    // the device before returning. False when the device refused the write or the store
    // has no room for it (the old content stays). A Value can be passed as it is.
    virtual bool replaceAll(const std::string& key, const ValueSource& entry) = 0;
    // The same without waiting: the store may write `entry` later, on a thread of its own.
    // Saves reach the device in the order they were made; one still waiting when a newer
    // one is made is dropped for it, since each replaces everything.
    virtual void replaceLater(const std::string& key, SharedSource entry) { replaceAll(key, entry); }
    // Returns when every save made before it is on the device, or was refused: false
    // when the last one was.
    virtual bool flush() { return true; }
    // The share of the store's room that its content takes, as loaded or last saved; above
    // 1 when the newest save was refused for want of room (the one before it stays).
    virtual double fullness() const { return 0; }
    // True while a save made is neither on the device nor refused.
    virtual bool saving() const { return false; }
    // True when all that was ever stored here was read from it: this run read it as it is
    // stored, and no damaged content of it lies aside unread (such a copy may hold records
    // that the store no longer has).
    virtual bool holdsAllStored() const { return true; }
};
class StoreProvider {
public:
    virtual ~StoreProvider() = default;
    virtual std::unique_ptr<KeyValueStore> open(const std::string& name) = 0;
};

// --- trip traces -----------------------------------------------------------------
// One accepted fix on a trip's path.
struct TracePoint {
    std::int64_t ms = 0;                                         // the fix's time, milliseconds since the epoch
    double latitude = 0, longitude = 0;                          // degrees
    double speed = std::numeric_limits<double>::quiet_NaN();     // m/s; NaN: not reported
    double accuracy = std::numeric_limits<double>::quiet_NaN();  // metres; NaN: unknown
    // Equal where both hold the same numbers, unreported ones included.
    bool operator==(const TracePoint& o) const;
};
struct TraceContent {
    // Whole: every point that reached the file (a last line torn by an end in mid-write is
    // no damage); Damaged: some of it cannot be read, `points` holds the rest.
    enum class State { Whole, Missing, Damaged };
    State state = State::Missing;
    std::vector<TracePoint> points;
};
// Appends to one trace while its trip runs; closed when it goes.
class TraceWriter {
public:
    virtual ~TraceWriter() = default;
    // The point is handed to the system at once: an end of the process keeps it.
    virtual void append(const TracePoint& p) = 0;
    // Puts what was appended onto the device, without holding up the caller.
    virtual void sync() = 0;
};
// The traces of the app's data folder, each named "traces/<id>" (letters, digits, '-');
// any other name is refused, so that a stored name reaches no other file.
class TraceStore {
public:
    virtual ~TraceStore() = default;
    static bool validName(const std::string& name);
    // A new trace, or one to add to; null when it cannot be written.
    virtual std::unique_ptr<TraceWriter> begin(const std::string& name) = 0;
    virtual TraceContent read(const std::string& name) const = 0;
    // True when the trace is gone (also when there was none).
    virtual bool remove(const std::string& name) = 0;
    // The names of the traces kept.
    virtual std::vector<std::string> names() const = 0;
};

// --- web requests ----------------------------------------------------------------
struct WebRequest {
    std::string url;  // scheme, host and path
    std::string method = "GET";
    std::vector<std::pair<std::string, std::string>> query;  // encoded by the client
};
class WebClient {
public:
    virtual ~WebClient() = default;
    using Cancel = std::function<void()>;
    // Exactly one of the callbacks runs later, on the app's thread (never inside send).
    // onAnswer gets the body of a completed transfer; onFailure a short reason.
    virtual Cancel send(const WebRequest& req, std::function<void(const std::string& body)> onAnswer,
                        std::function<void(const std::string& reason)> onFailure) = 0;
};

// --- outside the app ---------------------------------------------------------------
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const std::string& url) = 0;
};
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual bool supported() const = 0;
    virtual bool share(const std::string& subject, const std::string& body) = 0;  // false on failure
};

// --- pictures and files ----------------------------------------------------------
class MediaPicker {
public:
    virtual ~MediaPicker() = default;
    virtual bool gallerySupported() const = 0;
    // The callback gets the chosen file's path, or nothing when cancelled.
    virtual void pickFromGallery(std::function<void(std::optional<std::string>)> done) = 0;
    virtual void browseForImage(std::function<void(std::optional<std::string>)> done) = 0;
};
class AppStorage {
public:
    virtual ~AppStorage() = default;
    virtual std::string directory() const = 0;  // the app's private folder
    virtual bool copyFile(const std::string& from, const std::string& to) = 0;
    virtual bool deleteFile(const std::string& path) = 0;
    virtual bool exists(const std::string& path) const = 0;
    // Replaces the file at `path` (relative paths lie in directory(); missing folders are
    // made) with `bytes`, durably: once it returns true the new file is on the device, and
    // a crash at any moment leaves the old file or the new one, never a part.
    virtual bool writeFile(const std::string& path, const std::string& bytes) = 0;
};
// A file the app made (a receipt, an export) handed out of the app.
class FileExport {
public:
    virtual ~FileExport() = default;
    // Hands the file at `path` to the device's sharing; false when nothing took it.
    virtual bool shareFile(const std::string& subject, const std::string& path, const std::string& mimeType) = 0;
    // Whether the device can ask where to save a copy (a desktop's file dialog).
    virtual bool saveAsSupported() const = 0;
    // Asks where to save a copy of `path`, offering `suggestedName`; `done` runs later with
    // the path written, or nothing when the driver cancelled or the copy failed.
    virtual void saveAs(const std::string& path, const std::string& suggestedName, const std::string& mimeType,
                        std::function<void(std::optional<std::string>)> done) = 0;
};
class ImageLoader {
public:
    virtual ~ImageLoader() = default;
    // Loads `url` (an asset path such as "assets/bild/Driver.png", a file path or a
    // file: URL); on failure tries `fallback`. `done` runs later with the image, or
    // nullptr when neither could be loaded.
    virtual void load(const std::string& url, const std::string& fallback,
                      std::function<void(std::shared_ptr<const Image>)> done) = 0;
    // An embedded picture, decoded at once (nullptr if missing).
    virtual std::shared_ptr<const Image> asset(const std::string& name) = 0;
};

// --- printed documents -------------------------------------------------------------
// A short document (a receipt) as rows of text, top to bottom; the printer lays them out
// in the app's font on one page as wide as a receipt roll and as long as its rows.
struct PrintRow {
    enum class Style {
        Title,    // large and bold, centred: the business's name
        Heading,  // bold: the receipt's number
        Text,     // `left` as it is, broken into lines where it is too wide
        Small,    // the same, smaller: addresses, the business's details
        Item,     // `left` and, flush right on its first line, `right` (an amount)
        Total,    // an item in bold
        Rule,     // a thin line across the page
        Space,    // an empty line
    };
    Style style = Style::Text;
    std::string left, right;
};
struct PrintDocument {
    std::string title;  // the document's title, kept in its properties
    std::vector<PrintRow> rows;
};
class DocumentPrinter {
public:
    virtual ~DocumentPrinter() = default;
    virtual bool supported() const = 0;
    // The document as the bytes of a one-page PDF; nullopt when it could not be made.
    virtual std::optional<std::string> pdf(const PrintDocument& document) = 0;
};

// --- notifications, push, analytics -------------------------------------------------
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    virtual bool supported() const = 0;
    virtual void schedule(int id, Date fireAt, const std::string& title, const std::string& body) = 0;
    virtual void cancel(int id) = 0;
};
struct PushHandlers {
    std::function<void(const std::string& token)> tokenRegistered;
    std::function<void(const std::string& error)> registrationFailed;
    std::function<void(const std::string& payload)> foreground;
    std::function<void(const std::string& payload)> resumed;
    std::function<void(const std::string& payload)> alertDismissed;  // raw JSON payload
};
class PushClient {
public:
    virtual ~PushClient() = default;
    virtual bool supported() const = 0;
    virtual void init(const std::string& appId, const std::string& senderId, PushHandlers handlers) = 0;
    virtual void sendTags(const std::vector<std::pair<std::string, std::string>>& tags) = 0;
};
// The account hits are sent to. The secret is a credential: never logged or shown.
struct AnalyticsAccount {
    std::string trackingId;
    std::string apiSecret;
    std::string collectBase;  // scheme and host of the collection service
};
class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;
    virtual bool supported() const = 0;
    // Hits before a tracker exists are dropped.
    virtual void createTracker(const AnalyticsAccount& account) = 0;
    virtual void enableAdvertisingIdCollection() = 0;
    virtual void screenView(const std::string& name) = 0;
    virtual void event(const std::string& category, const std::string& action, const std::string& label) = 0;
};

// --- a fleet's database ----------------------------------------------------------
// One row for the fleet's database: the table it goes into and its columns by name, each
// value as text (nullopt: NULL). The names are the app's own, never outside input.
struct FleetRow {
    enum class Table { Trips, Deletions, Payments };
    Table table = Table::Trips;
    std::vector<std::pair<std::string, std::optional<std::string>>> columns;
};
enum class FleetOutcome {
    Delivered,     // the server holds the row (now, or from an earlier send of it)
    Unreachable,   // no connection, or no answer in time
    LoginRefused,  // the server refused the login
    NoTable,       // the database lacks the fleet's tables
    Refused,       // the server refused the row or the insert (no privilege, a value)
};
class FleetDatabase {
public:
    virtual ~FleetDatabase() = default;
    // Sends `row`; `done` runs once, later, on the app's thread (never inside send). A
    // row sent twice is kept once. Rows go in the order sent.
    virtual void send(const FleetRow& row, std::function<void(FleetOutcome)> done) = 0;
};

// --- the application object ----------------------------------------------------
enum class RenderQuality { Low, Best };
class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    virtual std::string osName() const = 0;
    virtual std::string versionNumber() const = 0;                    // from the app's descriptor
    virtual std::vector<std::string> preferredLanguages() const = 0;  // e.g. "de-DE"
    // The first day of the week in the device's locale: 1 = Monday … 7 = Sunday.
    virtual int firstDayOfWeek() const { return 1; }
    virtual void setKeepAwake(bool on) = 0;
    virtual void setAutoExit(bool on) = 0;
    virtual void setRenderQuality(RenderQuality q) = 0;
    virtual void exit() = 0;
    // Activation (foreground) and deactivation (background).
    virtual void onActivation(std::function<void(bool active)> fn) = 0;
    // The system asks the app to end (the session ends, the process is told to stop); the
    // app saves and calls exit() itself. One listener: a second replaces the first.
    virtual void onEndRequest(std::function<void()> fn) = 0;
    // Runs `fn` once the window has shown its first frame, on the app's thread (at once
    // where that has happened already, or the device shows no window).
    virtual void afterFirstFrame(std::function<void()> fn) { fn(); }
};

// Every service the app uses, reached through one place. Any pointer may be null
// where the device lacks the service.
struct Platform {
    class Stage* stage = nullptr;
    PositionSource* position = nullptr;
    SoundService* sound = nullptr;
    StoreProvider* stores = nullptr;
    WebClient* web = nullptr;
    UrlOpener* urls = nullptr;
    ShareSheet* share = nullptr;
    MediaPicker* media = nullptr;
    AppStorage* storage = nullptr;
    FileExport* fileExport = nullptr;
    TraceStore* traces = nullptr;
    ImageLoader* images = nullptr;
    LocalNotifications* notifications = nullptr;
    PushClient* push = nullptr;
    AnalyticsClient* analytics = nullptr;
    DeviceInfo* device = nullptr;
    DocumentPrinter* printer = nullptr;
    FleetDatabase* fleet = nullptr;  // null: no fleet database configured
};
Platform& platform();
void setPlatform(const Platform& p);

}  // namespace rt
