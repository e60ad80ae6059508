/*
 * Keeps what the application asks of its device services in lists and maps that a test can read.
 * For sounds, web requests, picks, save-asks, image loads and fleet rows the callback is stored
 * and runs when the test answers, on the test's own call stack; image loads can run on a clock
 * instead. Stores, files and traces answer at once, with flags that make them refuse. FakePlatform
 * installs pointers to its own members, so code that uses those services must not outlive it.
 */
#include "Fakes.hpp"

#include "runtime/Stage.hpp"
#include "runtime/ValueBuilder.hpp"

namespace support {

bool FakeSound::finishOne() {
    if (pending_.empty()) return false;
    // The callback leaves the queue before it runs, because it may play the next sound, and that
    // push could reallocate the vector that holds it.
    auto fn = std::move(pending_.front());
    pending_.erase(pending_.begin());
    if (fn) fn();
    return true;
}

void FakeSound::finishAll() {
    // Sounds started by the callbacks are ended too, so this returns only once a callback leaves
    // the queue empty.
    while (finishOne()) {}
}

namespace {
class FakeStore : public rt::KeyValueStore {
public:
    // Both are references into the provider, which must outlive the store. Opening further names
    // does not move the map, since std::map keeps its elements in place.
    FakeStore(FakeStoreProvider& p, std::map<std::string, rt::Value>& data) : provider_(p), data_(data) {}
    rt::Value get(const std::string& key) const override {
        auto it = data_.find(key);
        return it == data_.end() ? rt::Value() : it->second;
    }
    bool replaceAll(const std::string& key, const rt::ValueSource& entry) override {
        // A refused write leaves the earlier content untouched and is counted apart from the
        // accepted ones.
        if (provider_.refuseWrites) {
            ++provider_.refusedWrites;
            return false;
        }
        // The whole store is emptied, not just this key: after writing "b" over a store that held
        // "a", only "b" is left.
        data_.clear();
        data_[key] = rt::ValueBuilder::build(entry);
        ++provider_.writes;
        return true;
    }

private:
    FakeStoreProvider& provider_;
    std::map<std::string, rt::Value>& data_;
};
}  // namespace

std::unique_ptr<rt::KeyValueStore> FakeStoreProvider::open(const std::string& name) {
    opened.push_back(name);
    // The first open of a name creates its empty content; later opens find what was written, which
    // is how data survives a restart of the application.
    return std::make_unique<FakeStore>(*this, stores_[name]);
}

std::string FakeWeb::Pending::query(const std::string& key) const {
    for (const auto& [k, v] : request.query)
        if (k == key) return v;
    return {};
}

rt::WebClient::Cancel FakeWeb::send(const rt::WebRequest& req, std::function<void(const std::string&)> onAnswer,
                                    std::function<void(const std::string&)> onFailure) {
    auto p = std::make_shared<Pending>();
    p->request = req;
    p->onAnswer = std::move(onAnswer);
    p->onFailure = std::move(onFailure);
    requests.push_back(p);
    // The cancel function holds only a weak reference, so calling it after the request is gone
    // does nothing. A cancelled request stays in the list, and the indexes a test uses keep their
    // meaning.
    std::weak_ptr<Pending> w = p;
    return [w] {
        if (auto q = w.lock()) q->cancelled = true;
    };
}

bool FakeWeb::answer(std::size_t i, const std::string& body) {
    if (i >= requests.size()) return false;
    // A copy of the pointer, not a reference into the list: the callback may send another request
    // and make the list reallocate.
    auto p = requests[i];
    if (p->cancelled || p->done) return false;
    // Marked before the callback runs, so answering the same request again from inside it returns
    // false.
    p->done = true;
    if (p->onAnswer) p->onAnswer(body);
    return true;
}

bool FakeWeb::fail(std::size_t i, const std::string& reason) {
    if (i >= requests.size()) return false;
    auto p = requests[i];
    if (p->cancelled || p->done) return false;
    p->done = true;
    if (p->onFailure) p->onFailure(reason);
    return true;
}

std::size_t FakeWeb::open() const {
    std::size_t n = 0;
    for (const auto& p : requests)
        if (!p->cancelled && !p->done) ++n;
    return n;
}

bool FakeMedia::answer(std::optional<std::string> v) {
    if (pending_.empty()) return false;
    // Gallery picks and browses wait in one queue, so the answer goes to whichever was asked
    // first. It is taken out first because the callback may open another pick.
    auto fn = std::move(pending_.front());
    pending_.erase(pending_.begin());
    if (fn) fn(std::move(v));
    return true;
}

bool FakeMedia::choose(const std::string& path) { return answer(path); }
bool FakeMedia::cancel() { return answer(std::nullopt); }

bool FakeStorage::copyFile(const std::string& from, const std::string& to) {
    // The attempt is recorded even when it fails. A success only makes the target exist; no bytes
    // are entered in `written`.
    copies.emplace_back(from, to);
    if (failCopies || !files.count(from)) return false;
    files.insert(to);
    return true;
}

bool FakeStorage::writeFile(const std::string& path, const std::string& bytes) {
    if (failWrites) return false;
    written[path] = bytes;
    files.insert(path);
    return true;
}

bool FakeFileExport::answer(std::optional<std::string> chosen) {
    if (pending_.empty()) return false;
    Done done = std::move(pending_.front());
    pending_.erase(pending_.begin());
    done(std::move(chosen));
    return true;
}

bool FakeStorage::deleteFile(const std::string& path) {
    deletions.push_back(path);
    // True only if the file existed. What was written to it stays in `written`, so a test can
    // still inspect it.
    return files.erase(path) > 0;
}

std::shared_ptr<const rt::Image> FakeImageLoader::make(const std::string& url) const {
    if (url.empty() || missing.count(url)) return nullptr;
    auto it = sizes.find(url);
    // Structured bindings copy the pair, so the size is either the one set for this url or the
    // default.
    auto [w, h] = it == sizes.end() ? defaultSize : it->second;
    return std::make_shared<FakeImage>(w, h, url);
}

std::shared_ptr<const rt::Image> FakeImageLoader::resolve(const std::string& url, const std::string& fallback) const {
    // The fallback goes through the same checks, so the result is null when neither url can be
    // loaded.
    if (auto img = make(url)) return img;
    return make(fallback);
}

void FakeImageLoader::load(const std::string& url, const std::string& fallback, Done done) {
    loads.emplace_back(url, fallback);
    if (clock_) {
        // These loads never enter pending_, so open() and deliver() do not see them. The url is
        // resolved when the timer fires, so a change to `missing` or `sizes` made in between still
        // counts.
        timers_.emplace_back(*clock_, delayMs_, [this, url, fallback, done = std::move(done)] {
            if (done) done(resolve(url, fallback));
        });
        return;
    }
    pending_.push_back({url, fallback, std::move(done)});
}

std::size_t FakeImageLoader::deliver() {
    // Loads requested by the callbacks go into the emptied queue and wait for the next deliver();
    // they are not in the returned count.
    auto open = std::move(pending_);
    pending_.clear();
    for (auto& o : open)
        if (o.done) o.done(resolve(o.url, o.fallback));
    return open.size();
}

std::shared_ptr<const rt::Image> FakeImageLoader::asset(const std::string& name) { return make(name); }

void FakeDevice::activate(bool active) {
    // Iterates over a copy, because a listener may register another one and reallocate the
    // original. The new listener first hears the next change.
    auto fns = activation_;
    for (auto& f : fns)
        if (f) f(active);
}

namespace {
class FakeTraceWriter : public rt::TraceWriter {
public:
    FakeTraceWriter(FakeTraceStore& store, std::string name) : store_(store), name_(std::move(name)) {}
    // The trace is looked up by name at each append, so a point written after remove() creates the
    // entry anew.
    void append(const rt::TracePoint& p) override { store_.traces[name_].points.push_back(p); }
    void sync() override { ++store_.syncs; }

private:
    FakeTraceStore& store_;
    std::string name_;
};
}  // namespace

std::unique_ptr<rt::TraceWriter> FakeTraceStore::begin(const std::string& name) {
    if (failBegins || !validName(name)) return nullptr;
    // Only the state is set: points already kept under this name stay, and new ones follow them.
    traces[name].state = rt::TraceContent::State::Whole;
    return std::make_unique<FakeTraceWriter>(*this, name);
}

rt::TraceContent FakeTraceStore::read(const std::string& name) const {
    ++reads;
    auto it = traces.find(name);
    return it == traces.end() ? rt::TraceContent{} : it->second;
}

std::vector<std::string> FakeTraceStore::names() const {
    std::vector<std::string> found;
    for (const auto& [name, content] : traces) found.push_back(name);
    return found;
}

bool FakeTraceStore::remove(const std::string& name) {
    // Each request is recorded, and the answer is true even for a name that has no trace.
    removals.push_back(name);
    traces.erase(name);
    return true;
}

std::optional<std::string> FakeFleet::Sent::value(const std::string& column) const {
    for (const auto& [name, v] : row.columns)
        if (name == column) return v;
    return std::nullopt;
}

void FakeFleet::send(const rt::FleetRow& row, std::function<void(rt::FleetOutcome)> done) {
    auto s = std::make_shared<Sent>();
    s->row = row;
    s->done = std::move(done);
    sent.push_back(std::move(s));
}

bool FakeFleet::answer(rt::FleetOutcome outcome) {
    for (const auto& s : sent) {
        if (s->answered) continue;
        // Marked before the callback, so a nested answer() moves on to the next open row. The
        // return right after it matters too: the callback may send a row, which can invalidate the
        // loop's iterators.
        s->answered = true;
        auto done = std::move(s->done);
        if (done) done(outcome);
        return true;
    }
    return false;
}

std::size_t FakeFleet::open() const {
    std::size_t n = 0;
    for (const auto& s : sent) n += s->answered ? 0 : 1;
    return n;
}

// The earlier platform is saved before install() replaces it; the destructor puts it back while
// the fakes still exist.
FakePlatform::FakePlatform(rt::Stage* stage) : stage_(stage), previous_(rt::platform()) {
    install(services());
    if (stage_) stage_->setInputMethod(&inputMethod);
}

FakePlatform::~FakePlatform() {
    if (stage_) stage_->setInputMethod(nullptr);
    rt::setPlatform(previous_);
}

rt::Platform FakePlatform::services() {
    // The fleet database is not set here, so a test that wants one adds it to the result and
    // installs that.
    rt::Platform p;
    auto* self = this;
    p.stage = stage_;
    p.position = &self->position;
    p.sound = &self->sound;
    p.stores = &self->stores;
    p.web = &self->web;
    p.urls = &self->urls;
    p.share = &self->share;
    p.media = &self->media;
    p.storage = &self->storage;
    p.fileExport = &self->fileExport;
    p.traces = &self->traces;
    p.images = &self->images;
    p.notifications = &self->notifications;
    p.push = &self->push;
    p.analytics = &self->analytics;
    p.device = &self->device;
    p.printer = &self->printer;
    return p;
}

}  // namespace support
