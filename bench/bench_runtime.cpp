// Costs of the runtime's hot paths: a press through a deep tree, a frame of running
// tweens, and an idle frame of a full screen.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "runtime/Clock.hpp"
#include "runtime/Graphics.hpp"
#include "runtime/Stage.hpp"
#include "runtime/Text.hpp"
#include "runtime/Tween.hpp"

namespace {

// A press (down, up, click) on a leaf ten containers deep, with a listener on every
// level that the events travel through.
void BM_PressThroughTenLevels(benchmark::State& state) {
    rt::Clock clock;
    auto stage = std::make_shared<rt::Stage>(clock);
    std::shared_ptr<rt::Container> parent = nullptr;
    int heard = 0;
    std::vector<rt::Connection> keep;
    for (int depth = 0; depth < 10; ++depth) {
        auto c = std::make_shared<rt::Container>();
        c->setPosition(1, 1);
        for (auto type : {rt::ev::PointerDown, rt::ev::PointerUp, rt::ev::Click})
            keep.push_back(c->addEventListener(type, [&heard](rt::Event&) { ++heard; }));
        if (parent)
            parent->addChild(c);
        else
            stage->addChild(c);
        parent = c;
    }
    auto leaf = std::make_shared<rt::Shape>();
    leaf->fillRect({0, 0, 100, 100}, 0x000000);
    parent->addChild(leaf);
    for (auto _ : state) {
        stage->pointerDown({50, 50});
        stage->pointerUp({50, 50});
    }
    benchmark::DoNotOptimize(heard);
    state.counters["heard/press"] = static_cast<double>(heard) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PressThroughTenLevels);

// One 16 ms frame with 50 tweens running (endless yoyo fades and slides).
void BM_FrameOfFiftyTweens(benchmark::State& state) {
    rt::Clock clock;
    auto stage = std::make_shared<rt::Stage>(clock);
    std::vector<std::shared_ptr<rt::Shape>> shapes;
    for (int i = 0; i < 50; ++i) {
        auto s = std::make_shared<rt::Shape>();
        s->fillRect({0, 0, 10, 10}, 0xFF0000);
        stage->addChild(s);
        clock.tweens().to(s, 0.5 + i * 0.01,
                          {.x = 480, .alpha = 0, .ease = rt::Ease::QuintOut, .repeat = -1, .yoyo = true});
        shapes.push_back(s);
    }
    std::int64_t now = 0;
    for (auto _ : state) stage->frame(now += 16);
    if (clock.tweens().activeCount() != 50) state.SkipWithError("tweens ended");
}
BENCHMARK(BM_FrameOfFiftyTweens);

// An idle frame of a busy screen: 20 rows of a panel, four labels and a picture each,
// with a running timer and nothing that changes. The revision must stay.
struct NoImage : rt::Image {
    double width() const override { return 40; }
    double height() const override { return 40; }
};

void BM_IdleFrameBusyScene(benchmark::State& state) {
    rt::Clock clock;
    auto stage = std::make_shared<rt::Stage>(clock);
    auto screen = std::make_shared<rt::Container>();
    stage->addChild(screen);
    auto img = std::make_shared<NoImage>();
    for (int r = 0; r < 20; ++r) {
        auto row = std::make_shared<rt::Container>();
        row->setY(r * 100);
        auto panel = std::make_shared<rt::Shape>();
        panel->fillRect({0, 0, 460, 95}, 0x000000, 0.5);
        row->addChild(panel);
        for (int k = 0; k < 4; ++k) {
            auto l = std::make_shared<rt::Label>();
            l->setText("Row text " + std::to_string(k));
            l->setPosition(10 + k * 110, 10);
            l->setMouseEnabled(false);
            row->addChild(l);
        }
        row->addChild(std::make_shared<rt::Picture>(img));
        screen->addChild(row);
    }
    rt::Timer seconds(clock, 1000);
    seconds.start();
    int listeners = 0;
    auto frameListener = stage->addEventListener(rt::ev::EnterFrame, [&](rt::Event&) { ++listeners; });
    std::int64_t now = 0;
    stage->frame(now += 16);
    const auto revision = stage->revision();
    for (auto _ : state) stage->frame(now += 16);
    if (stage->revision() != revision) state.SkipWithError("an idle frame changed the revision");
    benchmark::DoNotOptimize(listeners);
}
BENCHMARK(BM_IdleFrameBusyScene);

}  // namespace

BENCHMARK_MAIN();
