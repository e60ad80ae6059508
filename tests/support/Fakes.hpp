#pragma once
// Fakes of every device service. Each records what was asked of it and lets a test
// decide the answers; nothing happens by itself except where a fake is told to answer
// on the clock.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "runtime/Clock.hpp"
#include "runtime/Graphics.hpp"
#include "runtime/InputMethod.hpp"
#include "runtime/Services.hpp"

namespace support {

class FakePosition : public rt::PositionSource {
public:
    bool available() const override { return isAvailable; }
    void setUpdateInterval(int ms) override { intervals.push_back(ms); }
    void start(std::function<void(const rt::PositionUpdate&)> onUpdate) override {
        ++starts;
        callback_ = std::move(onUpdate);
    }
    // Hands an update to the listener (nothing when not started).
    void feed(const rt::PositionUpdate& u) {
        if (callback_) callback_(u);
    }
    bool started() const { return starts > 0; }

    bool isAvailable = true;
    std::vector<int> intervals;
    int starts = 0;

private:
    std::function<void(const rt::PositionUpdate&)> callback_;
};

class FakeSound : public rt::SoundService {
public:
    void play(const std::string& asset, std::function<void()> onFinished) override {
        plays.push_back(asset);
        pending_.push_back(std::move(onFinished));
    }
    std::size_t playing() const { return pending_.size(); }
    // Ends the oldest playing sound; false when none plays.
    bool finishOne();
    void finishAll();

    std::vector<std::string> plays;

private:
    std::vector<std::function<void()>> pending_;
};

// In-memory stores: one content per store name, shared by every open() of that name.
class FakeStoreProvider : public rt::StoreProvider {
public:
    std::unique_ptr<rt::KeyValueStore> open(const std::string& name) override;
    // The content of a store as a test would find it on the device.
    std::map<std::string, rt::Value>& content(const std::string& name) { return stores_[name]; }

    bool refuseWrites = false;
    int writes = 0;  // accepted writes
    int refusedWrites = 0;
    std::vector<std::string> opened;

private:
    std::map<std::string, std::map<std::string, rt::Value>> stores_;
};

class FakeWeb : public rt::WebClient {
public:
    struct Pending {
        rt::WebRequest request;
        std::function<void(const std::string&)> onAnswer;
        std::function<void(const std::string&)> onFailure;
        bool cancelled = false;
        bool done = false;
        std::string query(const std::string& key) const;  // "" when absent
    };
    Cancel send(const rt::WebRequest& req, std::function<void(const std::string& body)> onAnswer,
                std::function<void(const std::string& reason)> onFailure) override;

    // Answer or fail request `i` (index into requests). False if it was cancelled or
    // already answered: then nothing runs, as with a real client.
    bool answer(std::size_t i, const std::string& body);
    bool fail(std::size_t i, const std::string& reason);
    bool answerLast(const std::string& body) { return !requests.empty() && answer(requests.size() - 1, body); }
    bool failLast(const std::string& reason) { return !requests.empty() && fail(requests.size() - 1, reason); }
    std::size_t open() const;  // requests neither answered nor cancelled

    std::vector<std::shared_ptr<Pending>> requests;
};

// The fleet database: every row sent waits until the test answers it.
class FakeFleet : public rt::FleetDatabase {
public:
    struct Sent {
        rt::FleetRow row;
        std::function<void(rt::FleetOutcome)> done;
        bool answered = false;
        // The value of `column`; nullopt for NULL or no such column.
        std::optional<std::string> value(const std::string& column) const;
    };
    void send(const rt::FleetRow& row, std::function<void(rt::FleetOutcome)> done) override;
    // Answers the oldest open send; false when none is open.
    bool answer(rt::FleetOutcome outcome);
    std::size_t open() const;

    std::vector<std::shared_ptr<Sent>> sent;
};

class FakeUrlOpener : public rt::UrlOpener {
public:
    bool open(const std::string& url) override {
        opened.push_back(url);
        return result;
    }
    std::vector<std::string> opened;
    bool result = true;
};

class FakeShare : public rt::ShareSheet {
public:
    bool supported() const override { return isSupported; }
    bool share(const std::string& subject, const std::string& body) override {
        shares.emplace_back(subject, body);
        return result;
    }
    bool isSupported = true;
    bool result = true;
    std::vector<std::pair<std::string, std::string>> shares;
};

class FakeMedia : public rt::MediaPicker {
public:
    using Done = std::function<void(std::optional<std::string>)>;
    bool gallerySupported() const override { return gallery; }
    void pickFromGallery(Done done) override {
        ++galleryPicks;
        pending_.push_back(std::move(done));
    }
    void browseForImage(Done done) override {
        ++browses;
        pending_.push_back(std::move(done));
    }
    // Answers the oldest open pick with a path, or as cancelled.
    bool choose(const std::string& path);
    bool cancel();
    std::size_t open() const { return pending_.size(); }

    bool gallery = true;
    int galleryPicks = 0, browses = 0;

private:
    bool answer(std::optional<std::string> v);
    std::vector<Done> pending_;
};

class FakeStorage : public rt::AppStorage {
public:
    std::string directory() const override { return dir; }
    bool copyFile(const std::string& from, const std::string& to) override;
    bool deleteFile(const std::string& path) override;
    bool exists(const std::string& path) const override { return files.count(path) > 0; }
    bool writeFile(const std::string& path, const std::string& bytes) override;

    std::string dir = "/fake/appdata";
    std::set<std::string> files;                 // what exists; sources of copies must be listed
    std::map<std::string, std::string> written;  // what writeFile wrote, by path
    bool failWrites = false;
    bool failCopies = false;
    std::vector<std::pair<std::string, std::string>> copies;
    std::vector<std::string> deletions;
};

// Files handed out: every share kept; a save-as waits until chosen or cancelled.
class FakeFileExport : public rt::FileExport {
public:
    using Done = std::function<void(std::optional<std::string>)>;
    struct Shared {
        std::string subject, path, mimeType;
    };
    bool shareFile(const std::string& subject, const std::string& path, const std::string& mimeType) override {
        shares.push_back({subject, path, mimeType});
        return result;
    }
    bool saveAsSupported() const override { return saveAs_; }
    void saveAs(const std::string& path, const std::string& suggestedName, const std::string& mimeType,
                Done done) override {
        saveAsks.push_back({suggestedName, path, mimeType});
        pending_.push_back(std::move(done));
    }
    // Answers the oldest open save-as with a path, or as cancelled; false when none is open.
    bool answer(std::optional<std::string> chosen);

    bool result = true;
    bool saveAs_ = true;
    std::vector<Shared> shares;
    std::vector<Shared> saveAsks;  // subject holds the suggested name

private:
    std::vector<Done> pending_;
};

// Traces in memory: each name's points, appended as the app appends them.
class FakeTraceStore : public rt::TraceStore {
public:
    std::unique_ptr<rt::TraceWriter> begin(const std::string& name) override;
    rt::TraceContent read(const std::string& name) const override;
    bool remove(const std::string& name) override;
    std::vector<std::string> names() const override;

    std::map<std::string, rt::TraceContent> traces;  // as read() answers them
    bool failBegins = false;
    int syncs = 0;
    mutable int reads = 0;
    std::vector<std::string> removals;
};

// A picture of a given size that remembers where it came from.
// Keeps every document it was given; its PDF is a marker with the document's title.
class FakePrinter : public rt::DocumentPrinter {
public:
    bool supported() const override { return isSupported; }
    std::optional<std::string> pdf(const rt::PrintDocument& document) override {
        documents.push_back(document);
        if (fail) return std::nullopt;
        return "%PDF " + document.title;
    }
    bool isSupported = true;
    bool fail = false;
    std::vector<rt::PrintDocument> documents;
};

class FakeImage : public rt::Image {
public:
    FakeImage(double w, double h, std::string src) : w_(w), h_(h), src_(std::move(src)) {}
    double width() const override { return w_; }
    double height() const override { return h_; }
    std::string source() const override { return src_; }

private:
    double w_, h_;
    std::string src_;
};

class FakeImageLoader : public rt::ImageLoader {
public:
    using Done = std::function<void(std::shared_ptr<const rt::Image>)>;
    void load(const std::string& url, const std::string& fallback, Done done) override;
    std::shared_ptr<const rt::Image> asset(const std::string& name) override;

    // Answers on the clock `delayMs` after the request instead of on deliver().
    void answerOnClock(rt::Clock& clock, double delayMs) {
        clock_ = &clock;
        delayMs_ = delayMs;
    }
    // Answers every open load now; returns how many.
    std::size_t deliver();
    std::size_t open() const { return pending_.size(); }

    void setSize(const std::string& url, double w, double h) { sizes[url] = {w, h}; }
    std::map<std::string, std::pair<double, double>> sizes;  // default: defaultSize
    std::pair<double, double> defaultSize{100, 100};
    std::set<std::string> missing;                           // urls that cannot be loaded
    std::vector<std::pair<std::string, std::string>> loads;  // (url, fallback)

private:
    std::shared_ptr<const rt::Image> resolve(const std::string& url, const std::string& fallback) const;
    std::shared_ptr<const rt::Image> make(const std::string& url) const;
    struct Open {
        std::string url, fallback;
        Done done;
    };
    std::vector<Open> pending_;
    rt::Clock* clock_ = nullptr;
    double delayMs_ = 0;
    std::vector<rt::OneShot> timers_;
};

class FakeNotifications : public rt::LocalNotifications {
public:
    struct Scheduled {
        rt::Date fireAt;
        std::string title, body;
    };
    bool supported() const override { return isSupported; }
    void schedule(int id, rt::Date fireAt, const std::string& title, const std::string& body) override {
        scheduled[id] = {fireAt, title, body};
    }
    void cancel(int id) override {
        cancelled.push_back(id);
        scheduled.erase(id);
    }
    bool isSupported = true;
    std::map<int, Scheduled> scheduled;
    std::vector<int> cancelled;
};

class FakePush : public rt::PushClient {
public:
    bool supported() const override { return isSupported; }
    void init(const std::string& appId, const std::string& senderId, rt::PushHandlers h) override {
        ++inits;
        this->appId = appId;
        this->senderId = senderId;
        handlers = std::move(h);
    }
    void sendTags(const std::vector<std::pair<std::string, std::string>>& t) override { tags.push_back(t); }

    // What the push service would report; a handler that was not given is skipped.
    void registerToken(const std::string& token) { call(handlers.tokenRegistered, token); }
    void failRegistration(const std::string& error) { call(handlers.registrationFailed, error); }
    void receiveForeground(const std::string& payload) { call(handlers.foreground, payload); }
    void resume(const std::string& payload) { call(handlers.resumed, payload); }
    void dismissAlert(const std::string& payload) { call(handlers.alertDismissed, payload); }

    bool isSupported = true;
    int inits = 0;
    std::string appId, senderId;
    rt::PushHandlers handlers;
    std::vector<std::vector<std::pair<std::string, std::string>>> tags;

private:
    static void call(const std::function<void(const std::string&)>& f, const std::string& v) {
        if (f) f(v);
    }
};

class FakeAnalytics : public rt::AnalyticsClient {
public:
    bool supported() const override { return isSupported; }
    void createTracker(const rt::AnalyticsAccount& a) override { trackers.push_back(a); }
    void enableAdvertisingIdCollection() override { advertisingId = true; }
    void screenView(const std::string& name) override { screenViews.push_back(name); }
    void event(const std::string& category, const std::string& action, const std::string& label) override {
        events.emplace_back(category, action, label);
    }
    bool isSupported = true;
    bool advertisingId = false;
    std::vector<rt::AnalyticsAccount> trackers;
    std::vector<std::string> screenViews;
    std::vector<std::tuple<std::string, std::string, std::string>> events;
};

class FakeDevice : public rt::DeviceInfo {
public:
    std::string osName() const override { return os; }
    std::string versionNumber() const override { return version; }
    std::vector<std::string> preferredLanguages() const override { return languages; }
    int firstDayOfWeek() const override { return weekStartsOn; }
    void setKeepAwake(bool on) override { keepAwake = on; }
    void setAutoExit(bool on) override { autoExit = on; }
    void setRenderQuality(rt::RenderQuality q) override { quality = q; }
    void exit() override { ++exits; }
    void onActivation(std::function<void(bool active)> fn) override { activation_.push_back(std::move(fn)); }
    // The device comes to the foreground (true) or goes to the background (false).
    void activate(bool active);
    std::size_t activationListeners() const { return activation_.size(); }
    void onEndRequest(std::function<void()> fn) override { endRequest_ = std::move(fn); }
    // The system asks the app to end; false when no one listens.
    bool askToEnd() { return endRequest_ ? (endRequest_(), true) : false; }
    // What waits for the first frame runs at once, unless holdFirstFrame: then at showFirstFrame().
    void afterFirstFrame(std::function<void()> fn) override {
        if (holdFirstFrame)
            afterFrame_.push_back(std::move(fn));
        else
            fn();
    }
    void showFirstFrame() {
        holdFirstFrame = false;
        for (auto& fn : std::exchange(afterFrame_, {})) fn();
    }
    bool holdFirstFrame = false;

    std::string os = "Linux";
    int weekStartsOn = 1;  // Monday
    std::string version = "1.0.0";
    std::vector<std::string> languages{"en-US"};
    std::optional<bool> keepAwake, autoExit;
    std::optional<rt::RenderQuality> quality;
    int exits = 0;

private:
    std::vector<std::function<void(bool)>> activation_;
    std::function<void()> endRequest_;
    std::vector<std::function<void()>> afterFrame_;
};

// The soft keyboard: what the stage last asked of it.
class FakeInputMethod : public rt::InputMethod {
public:
    void show(rt::InputHint h) override {
        shown = true;
        hint = h;
        ++shows;
    }
    void hide() override {
        shown = false;
        ++hides;
    }
    bool shown = false;
    rt::InputHint hint = rt::InputHint::Text;
    int shows = 0, hides = 0;
};

// Every fake at once, installed with rt::setPlatform for the object's lifetime; the
// platform that was installed before comes back afterwards.
class FakePlatform {
public:
    explicit FakePlatform(rt::Stage* stage = nullptr);
    ~FakePlatform();
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    // The platform with every service; a test may null some and install() again to
    // play a device that lacks them.
    rt::Platform services();
    void install(const rt::Platform& p) { rt::setPlatform(p); }

    FakePosition position;
    FakeSound sound;
    FakeStoreProvider stores;
    FakeWeb web;
    FakeUrlOpener urls;
    FakeShare share;
    FakeMedia media;
    FakeStorage storage;
    FakeFileExport fileExport;
    FakeTraceStore traces;
    FakeImageLoader images;
    FakeNotifications notifications;
    FakePush push;
    FakeAnalytics analytics;
    FakeDevice device;
    FakePrinter printer;
    FakeFleet fleet;              // in services() only once a test sets a fleet database
    FakeInputMethod inputMethod;  // the stage's, when a stage is given

private:
    rt::Stage* stage_;
    rt::Platform previous_;
};

}  // namespace support
