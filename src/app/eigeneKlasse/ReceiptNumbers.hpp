#pragma once
// The counter of receipt numbers. Every recorded trip takes the next one; a number given
// is never given again, whatever becomes of the routes that hold them (deleted, the lists
// reset, the state file damaged and kept aside).
//
// The highest number given lives in a small store of its own beside the state file
// ("receiptnumbers"), written to the device before the route that holds the number is
// saved. The first number of a run follows the highest of that store and of every stored
// route, so that neither a lost counter nor a lost state file can bring a number back.
#include <memory>

namespace rt {
class KeyValueStore;
}

class ReceiptNumbers {
public:
    ReceiptNumbers() = delete;

    static constexpr const char* kStoreName = "receiptnumbers";

    // The next number, kept as given before this returns (as far as the device takes it);
    // 0 (none) once the last whole number has been given.
    static int next();

    static void resetForTest();
};
