// Drawing cost of the backend: a full redraw of a busy 480 x 800 screen through the
// display tree, the same picture drawn with plain QPainter calls, and a frame in which
// nothing changed (what an idle window pays per frame).
#include <benchmark/benchmark.h>

#include "BenchMain.hpp"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <memory>
#include <string>
#include <vector>

#include "platform/qt/window/QtImage.hpp"
#include "platform/qt/window/QtTextEngine.hpp"
#include "platform/qt/window/StagePainter.hpp"
#include "runtime/Graphics.hpp"
#include "runtime/Text.hpp"
#include "runtime/Tween.hpp"
#include "support/VirtualTime.hpp"

namespace {

QtTextEngine& engine() {
    static QtTextEngine e(QUENTARO_FONT_DIR);
    return e;
}

QImage picture(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(c);
    return img;
}

// What a busy screen holds: a background, a dozen labels, pictures, lines and panels.
struct Scene {
    static constexpr int kLabels = 12;
    std::vector<std::string> texts;
    QImage bg = picture(480, 800, QColor(0x1E, 0x2A, 0x38));
    QImage icon = picture(64, 64, QColor(0xFF, 0xCC, 0x00));

    Scene() {
        for (int i = 0; i < kLabels; ++i) texts.push_back("Route " + std::to_string(i + 1) + ": 12.50 EUR, 3.20 km");
    }

    void build(rt::Stage& stage) const {
        auto bgPic = std::make_shared<rt::Picture>(std::make_shared<QtImage>(bg, 480, 800, "bg"));
        stage.addChild(bgPic);
        auto lines = std::make_shared<rt::Shape>();
        for (int i = 0; i < kLabels; ++i) lines->line({0, 60.0 + i * 55}, {480, 60.0 + i * 55}, 1, 0xFFFFFF);
        stage.addChild(lines);
        auto iconImg = std::make_shared<QtImage>(icon, 64, 64, "icon");
        for (int i = 0; i < kLabels; ++i) {
            auto row = std::make_shared<rt::Container>();
            row->setY(62 + i * 55);
            auto panel = std::make_shared<rt::Shape>();
            panel->fillRect({0, 0, 480, 50}, 0x000000, 0.3);
            row->addChild(panel);
            auto pic = std::make_shared<rt::Picture>(iconImg);
            pic->setSize(44, 44);
            pic->setPosition(5, 3);
            if (i % 3 == 0) pic->setTint({0xFFFF00, 0.5});
            row->addChild(pic);
            auto label = std::make_shared<rt::Label>();
            label->setText(texts[i]);
            label->setFieldWidth(420);
            rt::TextFormat f;
            f.size = 25;
            f.color = 0xFFFFFF;
            f.bold = i % 2 == 1;
            label->setTextFormat(f);
            label->setX(55);
            row->addChild(label);
            stage.addChild(row);
        }
    }

    // The same picture with QPainter calls only.
    void drawRaw(QPainter& p) const {
        p.drawImage(QRectF(0, 0, 480, 800), bg);
        p.setPen(QPen(Qt::white, 1));
        for (int i = 0; i < kLabels; ++i) p.drawLine(QPointF(0, 60.0 + i * 55), QPointF(480, 60.0 + i * 55));
        QFont regular = engine().font(rt::TextFormat{"Verdana", 25, 0xFFFFFF, false, rt::Align::Left});
        QFont bold = engine().font(rt::TextFormat{"Verdana", 25, 0xFFFFFF, true, rt::Align::Left});
        for (int i = 0; i < kLabels; ++i) {
            const double y = 62 + i * 55;
            p.fillRect(QRectF(0, y, 480, 50), QColor(0, 0, 0, 77));
            p.drawImage(QRectF(5, y + 3, 44, 44), icon);
            p.setFont(i % 2 == 1 ? bold : regular);
            p.setPen(Qt::white);
            p.drawText(QPointF(55, y + 24), QString::fromStdString(texts[i]));
        }
    }
};

void BM_RedrawThroughTree(benchmark::State& state) {
    rt::setTextEngine(&engine());
    support::VirtualTime time;
    Scene scene;
    scene.build(time.stage);
    QImage target(480, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&target);
        paintStage(time.stage, p, &engine(), true);
        p.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    rt::setTextEngine(nullptr);
}
BENCHMARK(BM_RedrawThroughTree)->Unit(benchmark::kMicrosecond);

void BM_RedrawRawQPainter(benchmark::State& state) {
    Scene scene;
    QImage target(480, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&target);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        scene.drawRaw(p);
        p.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_RedrawRawQPainter)->Unit(benchmark::kMicrosecond);

// A repaint of the part of the window a blinking indicator covers (40 x 40 at the top
// left), as the window draws it: clipped to the part, with what lies beside it left out.
void BM_RepaintAPart(benchmark::State& state) {
    rt::setTextEngine(&engine());
    support::VirtualTime time;
    Scene scene;
    scene.build(time.stage);
    QImage target(480, 800, QImage::Format_ARGB32_Premultiplied);
    const QRect part(3, 3, 40, 40);
    for (auto _ : state) {
        QPainter p(&target);
        p.setClipRect(part);
        paintStage(time.stage, p, &engine(), true, part);
        p.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    rt::setTextEngine(nullptr);
}
BENCHMARK(BM_RepaintAPart)->Unit(benchmark::kMicrosecond);

// A frame with nothing to do: the clock advances, "enterFrame" goes out to nobody, the
// window sees the same revision and the same plan, and draws nothing.
void BM_IdleFrame(benchmark::State& state) {
    support::VirtualTime time;
    Scene scene;
    scene.build(time.stage);
    std::int64_t now = time.now();
    std::uint64_t painted = time.stage.revision();
    int repaints = 0;
    for (auto _ : state) {
        now += 16;
        time.stage.frame(now);
        bool animating = time.stage.clock().tweens().animating();
        benchmark::DoNotOptimize(animating);
        benchmark::DoNotOptimize(time.stage.clock().nextDue());
        if (time.stage.revision() != painted) ++repaints;
    }
    state.counters["repaints"] = repaints;
}
BENCHMARK(BM_IdleFrame);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QGuiApplication>(argc, argv); }
