// Dispatching allocates nothing once the listeners are in place: the per-frame notice,
// the tick and every press pass through here. Allocations are counted by replacing the
// global operator new of this test program.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "runtime/DisplayObject.hpp"
#include "runtime/Event.hpp"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// GCC sees the malloc inside the replaced operator new and the free inside the replaced
// delete as a mismatch; they are the pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

long allocationsDuring(const std::function<void()>& fn) {
    const long before = allocations.load();
    fn();
    return allocations.load() - before;
}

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
