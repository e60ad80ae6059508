/*
 * Keeps the record and the running trip's checkpoint in two stores and orders the writes between
 * them. Saves are handed to the stores to be written later; a checkpoint's clearing is held in
 * clearWaits_ until the record is known to be written. Loading goes through a SpeicherReader, and
 * what it did not understand makes the store keep its old content before the next replacement.
 */
#include "eigeneKlasse/MySO.hpp"

#include "VO/RouteVO.hpp"
#include "VO/Speicher.hpp"
#include "VO/SpeicherReader.hpp"

namespace {
const std::string kKey = "speichern";

// What the checkpoint's store holds while no trip runs.
struct NoTrip {
    void writeTo(rt::ValueWriter& w) const {
        w.beginObject();
        w.endObject();
    }
};
}  // namespace

MySO::MySO(std::string soName) : _soName(std::move(soName)) {
    if (auto* stores = rt::platform().stores) {
        store_ = stores->open(_soName);
        fahrt_ = stores->open(_soName + "." + Speicher::kCheckpoint);
    }
}

MySO::~MySO() {
    if (loading_.valid()) loading_.wait();  // the thread reads from the store
}

void MySO::speichern(std::shared_ptr<const Speicher> obj) {
    if (store_) store_->replaceLater(kKey, rt::SharedSource(std::move(obj)));
}

void MySO::speichernFahrt(std::shared_ptr<const RouteVO> route) {
    if (!fahrt_) return;
    // A new route also calls off a clear still waiting, which would otherwise wipe this trip's
    // checkpoint later.
    clearWaits_ = !route;
    if (route)
        fahrt_->replaceLater(Speicher::kCheckpoint, rt::SharedSource(std::move(route)));
    else
        settleCheckpoint();
}

void MySO::settleCheckpoint() {
    // saving() is asked first so that flush() is not made to wait for a save on its way; here it
    // just tells the outcome. After a refusal the clear goes on waiting for a later call.
    if (!clearWaits_ || store_->saving() || !store_->flush()) return;
    clearWaits_ = false;
    fahrt_->replaceLater(Speicher::kCheckpoint, rt::SharedSource(std::make_shared<const NoTrip>()));
}

std::shared_ptr<RouteVO> MySO::holeFahrt() {
    if (!fahrt_ || !fahrt_->holdsRecord(Speicher::kCheckpoint)) return nullptr;
    Speicher into;
    SpeicherReader reader(into, SpeicherReader::Entry::Checkpoint);
    fahrt_->read(Speicher::kCheckpoint, reader);
    if (!reader.notUnderstood().empty()) fahrt_->keepBeforeReplacing(reader.notUnderstood());
    return into.laufendeFahrt;
}

bool MySO::speichernUndWarten(const Speicher& obj) { return store_ && store_->replaceAll(kKey, obj); }

bool MySO::saving() const { return store_ && store_->saving(); }

// The order matters: the record is flushed first, so that a waiting clear can go through, and then
// the checkpoint. The result speaks for the record alone.
bool MySO::warten() {
    const bool ok = store_ && store_->flush();
    if (!fahrt_) return ok;
    settleCheckpoint();
    fahrt_->flush();
    return ok;
}

MySO::RoomNews MySO::roomNews() {
    if (!store_) return RoomNews::None;
    // A save's outcome is known once none is on its way; until then the last one known counts.
    if (!store_->saving()) refused_ = !store_->flush();
    const double fullness = store_->fullness();
    // Successive calls at 0.9, 1.1, 1.1, 0.9 and 1.1, with no refusal, give NearlyFull, Full,
    // None, None and Full: room found again rearms the full message but not the nearly full one.
    if (fullness > 1 || refused_) {
        if (toldFull_) return RoomNews::None;
        toldFull_ = true;
        return fullness > 1 ? RoomNews::Full : RoomNews::Refused;
    }
    toldFull_ = false;
    if (fullness < kNearlyFull || toldNearlyFull_) return RoomNews::None;
    toldNearlyFull_ = true;
    return RoomNews::NearlyFull;
}

bool MySO::daten_vorhanden() { return store_ && store_->holdsRecord(kKey); }

Speicher& MySO::holeSO(Speicher& obj) {
    if (!daten_vorhanden()) return obj;
    // Straight from the store into the records. What the reader could not take would be
    // lost by the next save: the store keeps its present content aside first.
    SpeicherReader reader(obj);
    store_->read(kKey, reader);
    if (!reader.notUnderstood().empty()) keepBeforeReplacing(reader.notUnderstood());
    return obj;
}

bool MySO::holeKopf(Speicher& obj) {
    if (!store_) return false;
    SpeicherReader reader(obj, SpeicherReader::Entry::Head);
    if (!store_->readHead(kKey, reader)) return false;
    if (!reader.notUnderstood().empty()) keepBeforeReplacing(reader.notUnderstood());
    return true;
}

void MySO::holeSOLater() {
    // The launch policy forces a real thread; a deferred task would not start loading until
    // geladen() asked for it.
    loading_ = std::async(std::launch::async, [this] {
        auto s = std::make_unique<Speicher>();
        holeSO(*s);
        return s;
    });
}

// get() empties the future, so a second call returns null. An exception thrown while loading comes
// out here.
std::unique_ptr<Speicher> MySO::geladen() { return loading_.valid() ? loading_.get() : nullptr; }

void MySO::keepBeforeReplacing(const std::string& why) {
    if (store_) store_->keepBeforeReplacing(why);
}

// A store that was not opened counts as complete.
bool MySO::holdsAllStored() const {
    return (!store_ || store_->holdsAllStored()) && (!fahrt_ || fahrt_->holdsAllStored());
}
