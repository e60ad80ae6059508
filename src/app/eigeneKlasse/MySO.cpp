#include "eigeneKlasse/MySO.hpp"

#include "VO/Speicher.hpp"
#include "VO/SpeicherReader.hpp"

namespace {
const std::string kKey = "speichern";
}

MySO::MySO(std::string soName) : _soName(std::move(soName)) {
    if (auto* stores = rt::platform().stores) store_ = stores->open(_soName);
}

MySO::~MySO() = default;

void MySO::speichern(std::shared_ptr<const Speicher> obj) {
    if (store_) store_->replaceLater(kKey, rt::SharedSource(std::move(obj)));
}

bool MySO::speichernUndWarten(const Speicher& obj) { return store_ && store_->replaceAll(kKey, obj); }

bool MySO::saving() const { return store_ && store_->saving(); }

bool MySO::warten() { return store_ && store_->flush(); }

MySO::RoomNews MySO::roomNews() {
    const double fullness = store_ ? store_->fullness() : 0;
    if (fullness > 1) {
        if (toldFull_) return RoomNews::None;
        toldFull_ = true;
        return RoomNews::Full;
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

void MySO::keepBeforeReplacing(const std::string& why) {
    if (store_) store_->keepBeforeReplacing(why);
}
