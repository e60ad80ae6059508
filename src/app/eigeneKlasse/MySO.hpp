#pragma once
// The wrapper of one named local store. The stored record lives under the key
// "speichern"; a save replaces the whole store. It is written off the caller's thread,
// in order, and is on the device when warten() returns, and before the store is gone.
// A running trip's checkpoint lives in a small store of its own beside it ("<name>.
// laufendeFahrt"), so that a checkpoint costs what the trip holds, not what the record
// does; the two are written in the order they were saved.
#include <future>
#include <memory>
#include <string>

#include "runtime/Services.hpp"

class RouteVO;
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
    // Puts the running trip's checkpoint in its store, or clears it (null: no trip runs).
    // A clear waits until the record saved before it is on the device: while a save is on
    // its way, or when the last one was refused (no room, a failing device), the trip stays
    // in the checkpoint, and a start records it from there.
    void speichernFahrt(std::shared_ptr<const RouteVO> route);
    // Clears the checkpoint once a clear waits and the saves made are on the device.
    void settleCheckpoint();
    // The checkpoint stored, or null when there is none.
    std::shared_ptr<RouteVO> holeFahrt();
    // Returns when every save made is on the device. False when the device refused the
    // last one of the record (the store's previous content stays).
    bool warten();
    // What the driver is to be told of the store's room before a save: that it is nearly
    // full, once a run, and that it is full or that the device refused the save, once after
    // each save that went onto the device.
    enum class RoomNews { None, NearlyFull, Full, Refused };  // in the order of their weight
    static constexpr double kNearlyFull = 0.875;
    RoomNews roomNews();
    // True when the store holds a non-empty record under "speichern".
    bool daten_vorhanden();
    // Copies every property of the stored record onto `obj` by name; properties that the
    // stored record lacks keep `obj`'s values.
    Speicher& holeSO(Speicher& obj);
    // The same for the fields before the lists, where the store hands them over at once
    // without reading the rest; false where it cannot (holeSO then reads it all).
    bool holeKopf(Speicher& obj);
    // Starts holeSO into a fresh record on a thread of its own: nothing else may use the
    // store until geladen() has returned it.
    void holeSOLater();
    std::unique_ptr<Speicher> geladen();  // waits for it; null when none was started
    // The stored record was read, but not as stored (`why`): the next save keeps it aside first.
    void keepBeforeReplacing(const std::string& why);
    // True when the record and the checkpoint hold all that was stored in them: no copy of
    // either was moved or kept aside unread.
    bool holdsAllStored() const;

    const std::string& soName() const { return _soName; }

private:
    std::string _soName;
    std::unique_ptr<rt::KeyValueStore> store_;
    bool toldNearlyFull_ = false, toldFull_ = false;
    bool refused_ = false;  // the last save known to be done was refused
    std::unique_ptr<rt::KeyValueStore> fahrt_;
    bool clearWaits_ = false;
    std::future<std::unique_ptr<Speicher>> loading_;
};
