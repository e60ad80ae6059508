#include "eigeneKlasse/MySO.hpp"

#include "VO/Speicher.hpp"

namespace {
const std::string kKey = "speichern";
}

MySO::MySO(std::string soName) : _soName(std::move(soName)) {
    if (auto* stores = rt::platform().stores) store_ = stores->open(_soName);
}

MySO::~MySO() = default;

bool MySO::speichern(const Speicher& obj) {
    if (!store_) return false;
    entry_.reset();  // the next read sees what is on the device now
    return store_->replaceAll(kKey, obj);
}

const rt::Value& MySO::entry() {
    if (!entry_) entry_ = store_ ? store_->get(kKey) : rt::Value();
    return *entry_;
}

bool MySO::daten_vorhanden() {
    const rt::Value& e = entry();
    return e.isObject() && !e.asObject().empty();
}

Speicher& MySO::holeSO(Speicher& obj) {
    if (!daten_vorhanden()) return obj;
    // The record is read once per run: it is let go as soon as it is copied.
    rt::Value taken = std::move(*entry_);
    entry_.reset();
    for (const auto& [name, value] : taken.asObject()) obj.setByName(name, value);
    return obj;
}
