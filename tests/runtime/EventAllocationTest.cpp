// Dispatching allocates nothing once the listeners are in place: the per-frame notice,
// the tick and every press pass through here.
#include <gtest/gtest.h>

#include <memory>

#include "alloc/AllocationCount.hpp"
#include "runtime/DisplayObject.hpp"
#include "runtime/Event.hpp"

namespace {

using support::allocationsDuring;

TEST(EventAllocations, SteadyDispatchesAllocateNothing) {
    // A chain as deep as a list row's button inside a screen, with listeners at each level.
    std::vector<std::shared_ptr<rt::Container>> chain;
    for (int i = 0; i < 8; ++i) {
        chain.push_back(std::make_shared<rt::Container>());
        if (i > 0) chain[static_cast<std::size_t>(i) - 1]->addChild(chain.back());
    }
    int heard = 0;
    for (auto& c : chain)
        for (int k = 0; k < 3; ++k) c->addEventListener("click", [&heard](rt::Event&) { ++heard; });
    rt::EventDispatcher ticker;
    for (int k = 0; k < 10; ++k) ticker.addEventListener("tick", [&heard](rt::Event&) { ++heard; });

    rt::Event press("click", {}, true);
    rt::Event tick("tick");
    chain.back()->dispatchEvent(press);  // warm-up
    const long counted = allocationsDuring([&] {
        for (int i = 0; i < 100; ++i) {
            chain.back()->dispatchEvent(press);
            ticker.dispatchEvent(tick);
            ticker.dispatchEvent("tick");  // a short name fits the string itself
        }
    });
    EXPECT_EQ(counted, 0);
    EXPECT_EQ(heard, 101 * 24 + 200 * 10);
}

// Removing listeners while dispatches of the same dispatcher are nested keeps the rules
// of a single dispatch: a removed listener does not run any more, an added one not in
// the running dispatches.
TEST(EventAllocations, NestedDispatchesOfOneDispatcherKeepTheListenerRules) {
    rt::EventDispatcher d;
    std::vector<std::string> log;
    rt::Connection last;
    int depth = 0;
    d.addEventListener("x", [&](rt::Event&) {
        log.push_back("outer" + std::to_string(depth));
        if (depth++ == 0) {
            d.dispatchEvent("x");  // nested
            d.addEventListener("x", [&](rt::Event&) { log.push_back("added"); });
        }
    });
    d.addEventListener("x", [&](rt::Event&) {
        log.push_back("middle");
        last.disconnect();
    });
    last = d.addEventListener("x", [&](rt::Event&) { log.push_back("last"); });
    d.dispatchEvent("x");
    EXPECT_EQ(log, (std::vector<std::string>{"outer0", "outer1", "middle", "middle"}));
    log.clear();
    depth = 5;
    d.dispatchEvent("x");
    EXPECT_EQ(log, (std::vector<std::string>{"outer5", "middle", "added"}));
}

}  // namespace
