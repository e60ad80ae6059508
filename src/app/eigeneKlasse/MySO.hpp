#pragma once
// The wrapper of one named local store. The stored record lives under the key
// "speichern"; a save replaces the whole store and is on the device when it returns.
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

    // Clears the store, puts `obj` under "speichern" and writes it to the device.
    // False when the device refused the write (the store's previous content stays).
    bool speichern(const Speicher& obj);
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
};
