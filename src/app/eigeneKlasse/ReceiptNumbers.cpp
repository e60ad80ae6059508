#include "eigeneKlasse/ReceiptNumbers.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "runtime/Services.hpp"

namespace {
const std::string kEntry = "counter";
const std::string kLast = "last";

struct Counter {
    std::unique_ptr<rt::KeyValueStore> store;
    std::optional<int> last;  // the highest number given; unset until the first next()
};
Counter& counter() {
    static Counter c;
    return c;
}

// The stored highest number; 0 for none, or for an entry that holds no whole number of 1
// or more.
int storedLast(const rt::KeyValueStore* store) {
    if (!store) return 0;
    const rt::Value entry = store->get(kEntry);
    if (!entry.isObject()) return 0;
    const rt::Value* last = entry.find(kLast);
    if (!last || !last->isNumber()) return 0;
    const double v = last->asNumber();
    if (!(v >= 1) || v > std::numeric_limits<int>::max() || v != std::floor(v)) return 0;
    return static_cast<int>(v);
}

}  // namespace

int ReceiptNumbers::next() {
    Counter& c = counter();
    if (!c.last) {
        AppVars::listenAbwarten();  // the highest number given may be in a stored route
        if (auto* stores = rt::platform().stores) c.store = stores->open(kStoreName);
        int highest = storedLast(c.store.get());
        for (const auto& route : AppVars::routeArray) highest = std::max(highest, route->receiptnumber());
        if (AppVars::laufendeFahrt) highest = std::max(highest, AppVars::laufendeFahrt->receiptnumber());
        c.last = highest;
    }
    // At the top of the range no number is left to give: none is given twice.
    if (*c.last == std::numeric_limits<int>::max()) return 0;
    ++*c.last;
    // Written at once and waited for: the number is on the device before any route holds it.
    if (c.store) {
        rt::Value entry;
        entry.set(kLast, *c.last);
        c.store->replaceAll(kEntry, entry);
    }
    return *c.last;
}

void ReceiptNumbers::resetForTest() { counter() = Counter{}; }
