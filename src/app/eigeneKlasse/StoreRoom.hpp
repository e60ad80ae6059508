#pragma once
// Tells the driver, in a dialog, when the stored record nears the store's room and when a
// save found none or the device refused it, as soon as the save is done, or once the trip on the meter has ended. A save without room leaves the previous
// one on the device; the trips since then stay in the lists and reach the device with the
// first save that has room again, after old routes are deleted.
#include "eigeneKlasse/MySO.hpp"
#include "runtime/Clock.hpp"

class StoreRoom {
public:
    StoreRoom() = delete;

    // While a save is on its way, looks every kLookMs whether it is done.
    static constexpr double kLookMs = 250;

    // After each save is made: tells what the saves done so far found, and looks again
    // once this one is done (when a cleared checkpoint also goes, if the save holds its trip).
    static void saveMade(MySO& so);
    static void resetForTest();

private:
    static void look();
    static void tell(MySO::RoomNews news);
    static rt::OneShot next_;
    static MySO::RoomNews held_;  // to be told once the trip on the meter has ended
};
