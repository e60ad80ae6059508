#pragma once
// The wrapper of one named local store. The stored record lives under the key
// "speichern"; a save replaces the whole store. It is written off the caller's thread,
// in order, and is on the device when warten() returns, and before the store is gone.
#include <memory>
#include <string>

#include "runtime/Services.hpp"

class Speicher;

class MySO {
public:
    // Remembers the name and opens the store of that name at once. Without a store
    // service there is nothing to load and saving does nothing.
    explicit MySO(std::string soName);
    ~MySO();

    // Clears the store and puts `obj` under "speichern"; the store writes it to the device
    // soon, from `obj`, which nothing changes any more.
    void speichern(std::shared_ptr<const Speicher> obj);
    // The same, made at once on the caller's thread: true when `obj` is on the device.
    bool speichernUndWarten(const Speicher& obj);
    // True while a save made is not yet on the device (nor refused).
    bool saving() const;
    // Returns when every save made is on the device. False when the device refused the
    // last one (the store's previous content stays).
    bool warten();
    // What the driver is to be told of the store's room before a save: that it is nearly
    // full, once a run, and that it is full, once after each save that had room.
    enum class RoomNews { None, NearlyFull, Full };  // in the order of their weight
    static constexpr double kNearlyFull = 0.875;
    RoomNews roomNews();
    // True when the store holds a non-empty record under "speichern".
    bool daten_vorhanden();
    // Copies every property of the stored record onto `obj` by name; properties that the
    // stored record lacks keep `obj`'s values.
    Speicher& holeSO(Speicher& obj);
    // The stored record was read, but not as stored (`why`): the next save keeps it aside first.
    void keepBeforeReplacing(const std::string& why);

    const std::string& soName() const { return _soName; }

private:
    std::string _soName;
    std::unique_ptr<rt::KeyValueStore> store_;
    bool toldNearlyFull_ = false, toldFull_ = false;
};
