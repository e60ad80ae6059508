/*
 * Checks the route of an event from its target up through the parents, and how long listeners
 * last. Logs and counters filled by the listeners are compared with exact expected values, so
 * order counts as much as presence. Later tests change the listeners or destroy their owner while
 * a dispatch is running, then question the handles that outlive the dispatcher. Listeners capture
 * locals of their test by reference, so those variables must still exist at each dispatch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/DisplayObject.hpp"
#include "runtime/Event.hpp"

namespace {

using rt::Container;
using rt::Event;

// A three-level chain: root > mid > leaf, each recording into one log.
struct Chain {
    std::shared_ptr<Container> root = std::make_shared<Container>();
    std::shared_ptr<Container> mid = std::make_shared<Container>();
    std::shared_ptr<Container> leaf = std::make_shared<Container>();
    std::vector<std::string> log;
    Chain() {
        root->addChild(mid);
        mid->addChild(leaf);
    }
    void record(Container& c, const std::string& tag, std::function<void(Event&)> extra = {}) {
        // The listener keeps the address of this Chain, so a Chain must not be copied or moved
        // once record has been called. The tag and the extra action are captured by value and may
        // be temporaries.
        c.addEventListener("ping", [this, tag, extra](Event& e) {
            log.push_back(tag);
            if (extra) extra(e);
        });
    }
};

TEST(Events, BubbleFromTargetUpAndStopEndsTravelAfterTheCurrentObject) {
    struct Case {
        const char* name;
        bool bubbles;
        int stopAt;  // -1 none, 0 leaf, 1 mid
        bool immediate;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"no bubbling", false, -1, false, {"leaf1", "leaf2"}},
        {"full travel", true, -1, false, {"leaf1", "leaf2", "mid", "root"}},
        {"stop at leaf", true, 0, false, {"leaf1", "leaf2"}},
        {"stop at mid", true, 1, false, {"leaf1", "leaf2", "mid"}},
        {"immediate stop at leaf", true, 0, true, {"leaf1"}},
    };
    for (const auto& c : cases) {
        Chain ch;
        // With stopAt 0 it is leaf1 that stops the event. A plain stop still lets leaf2 run,
        // because it sits on the same object; an immediate stop leaves leaf1 alone in the log.
        auto stopper = [&](int level) {
            // The level is a parameter that is gone once the outer lambda returns, so it is
            // captured by value; c is an element of cases and outlives the chain.
            return [&c, level](Event& e) {
                if (c.stopAt != level) return;
                if (c.immediate)
                    e.stopImmediatePropagation();
                else
                    e.stopPropagation();
            };
        };
        ch.record(*ch.leaf, "leaf1", stopper(0));
        ch.record(*ch.leaf, "leaf2");
        ch.record(*ch.mid, "mid", stopper(1));
        ch.record(*ch.root, "root");
        Event e("ping", {}, c.bubbles);
        ch.leaf->dispatchEvent(e);
        EXPECT_EQ(ch.log, c.expected) << c.name;
    }
}

TEST(Events, TargetAndCurrentTargetAndPayload) {
    Chain ch;
    std::vector<std::pair<rt::EventDispatcher*, rt::EventDispatcher*>> seen;
    std::string data;
    // mid gets no listener, yet the event has to pass through it to reach root. Two entries
    // result: the target stays leaf while currentTarget changes from leaf to root.
    for (auto* c : {ch.leaf.get(), ch.root.get()})
        c->addEventListener("ping", [&](Event& e) {
            seen.emplace_back(e.target, e.currentTarget);
            data = e.data;
        });
    Event e("ping", "2", true);
    ch.leaf->dispatchEvent(e);
    ASSERT_EQ(seen.size(), 2u);
    rt::EventDispatcher *leaf = ch.leaf.get(), *root = ch.root.get();
    EXPECT_EQ(seen[0].first, leaf);
    EXPECT_EQ(seen[0].second, leaf);
    EXPECT_EQ(seen[1].first, leaf);
    EXPECT_EQ(seen[1].second, root);
    EXPECT_EQ(data, "2");
}

TEST(Events, PreventDefaultIsReported) {
    rt::EventDispatcher d;
    EXPECT_TRUE(d.dispatchEvent("x"));
    // The returned connection is dropped here and the listener still stays registered, which the
    // false result below depends on.
    d.addEventListener("x", [](Event& e) { e.preventDefault(); });
    EXPECT_FALSE(d.dispatchEvent("x"));
}

TEST(Events, ListenersChangedDuringADispatch) {
    rt::EventDispatcher d;
    std::vector<std::string> log;
    rt::Connection self, other;
    self = d.addEventListener("x", [&](Event&) {
        log.push_back("self");
        // The closure is still in use after this call, since the next lines reach other, d and log
        // through it. The dispatcher must therefore keep a running listener until it returns.
        self.disconnect();   // removes itself while running
        other.disconnect();  // and one that has not run yet
        d.addEventListener("x", [&](Event&) { log.push_back("added"); });
    });
    other = d.addEventListener("x", [&](Event&) { log.push_back("other"); });
    d.dispatchEvent("x");
    EXPECT_EQ(log, (std::vector<std::string>{"self"}));
    log.clear();
    d.dispatchEvent("x");
    EXPECT_EQ(log, (std::vector<std::string>{"added"}));
    EXPECT_FALSE(self.connected());
}

TEST(Events, OwnerDiscardedByItsOwnListenerMidDispatch) {
    // The leaf is dropped by its first listener; its second must not run, and the
    // travel to the parents goes on (the run is watched by ASan).
    auto parent = std::make_shared<Container>();
    auto leaf = std::make_shared<Container>();
    parent->addChild(leaf);
    std::vector<std::string> log;
    leaf->addEventListener("ping", [&](Event&) {
        log.push_back("first");
        // This gives up the tree's hold on leaf and the reset below gives up the test's, both
        // while a listener of leaf is running.
        parent->removeChildren();
        leaf.reset();
    });
    leaf->addEventListener("ping", [&](Event&) { log.push_back("second"); });
    parent->addEventListener("ping", [&](Event&) { log.push_back("parent"); });
    Event e("ping", {}, true);
    auto raw = leaf.get();
    raw->dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "parent"}));
}

TEST(Events, SubscriptionsEndWithTheirHolder) {
    rt::EventDispatcher source;
    int calls = 0;
    rt::Connection kept;
    {
        rt::Subscriptions subs;
        subs += source.addEventListener("x", [&](Event&) { ++calls; });
        kept = source.addEventListener("x", [&](Event&) { ++calls; });
        // The same connection is now held by subs and by kept, so the end of the block also
        // disconnects kept.
        subs += kept;
        source.dispatchEvent("x");
        EXPECT_EQ(calls, 2);
    }
    source.dispatchEvent("x");
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(source.hasEventListener("x"));
    kept.disconnect();  // twice is harmless
}

TEST(Events, ConnectionOutlivesTheDispatcher) {
    rt::Connection c;
    {
        rt::EventDispatcher d;
        c = d.addEventListener("x", [](Event&) {});
        EXPECT_TRUE(c.connected());
    }
    EXPECT_FALSE(c.connected());
    // The dispatcher no longer exists, so this has to do nothing instead of reaching for it.
    c.disconnect();
}

TEST(Events, LifeCheckTellsWhetherTheOwnerSurvived) {
    auto d = std::make_unique<rt::EventDispatcher>();
    auto life = d->lifeCheck();
    EXPECT_TRUE(life.alive());
    d.reset();
    EXPECT_FALSE(life.alive());
}

}  // namespace
