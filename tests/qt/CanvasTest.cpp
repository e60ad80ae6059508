// The QPainter canvas: tints (also stacked), opacity, clipping and tinted pictures.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/qt/window/QtCanvas.hpp"

namespace {

// Opaque black, so what is blended onto it can be read off directly: white at a quarter opacity
// gives 0x40 in each channel.
QImage surface() {
    QImage img(100, 100, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    return img;
}

// pixel() gives 0xAARRGGBB; the mask drops the alpha, so the result compares with colours written
// as 0xRRGGBB.
rt::Color at(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

void expectColour(rt::Color got, rt::Color want, const char* what) {
    for (int shift : {16, 8, 0})
        EXPECT_NEAR(int((got >> shift) & 0xFF), int((want >> shift) & 0xFF), 1) << what << std::hex << " got " << got;
}

}  // namespace

TEST(Canvas, TintsMoveColoursTowardsTheirColour) {
    struct Case {
        const char* what;
        rt::Color fill;
        std::vector<rt::Tint> tints;  // outermost first
        rt::Color expected;
    } cases[] = {
        {"no tint", 0x204060, {}, 0x204060},
        {"half towards yellow", 0x000000, {{0xFFFF00, 0.5}}, 0x808000},
        {"all the way", 0x123456, {{0xFF0000, 1}}, 0xFF0000},
        {"zero amount", 0x123456, {{0xFF0000, 0}}, 0x123456},
        // The inner tint runs first: white -> half blue (0x8080FF) -> half red.
        {"stacked", 0xFFFFFF, {{0xFF0000, 0.5}, {0x0000FF, 0.5}}, 0xBF4080},
    };
    for (const Case& c : cases) {
        QImage img = surface();
        QPainter p(&img);
        QtCanvas canvas(p, nullptr);
        canvas.save();
        // The tint applied last acts on the colour first. In the stacked case half blue turns
        // white into 0x8080FF, then half red gives (0x80+0xFF)/2 = 0xBF, 0x40 and 0x80; the other
        // order would end near 0x8040BF.
        for (const rt::Tint& t : c.tints) canvas.applyTint(t);
        canvas.fillRect({10, 10, 20, 20}, c.fill, 1);
        canvas.restore();
        canvas.fillRect({50, 50, 20, 20}, c.fill, 1);  // after restore: untinted
        p.end();
        expectColour(at(img, 20, 20), c.expected, c.what);
        expectColour(at(img, 60, 60), c.fill, c.what);
    }
}

TEST(Canvas, PicturesAreTintedAndStretched) {
    QImage white(2, 2, QImage::Format_ARGB32);
    white.fill(Qt::white);
    QtImage img(white, 2, 2, "white");
    QImage out = surface();
    QPainter p(&out);
    QtCanvas canvas(p, nullptr, false);
    // The 2x2 picture has to cover pixels 0 to 39 both ways, so 39,39 is its last one and 45,45
    // lies in the gap before the second copy.
    canvas.image(img, {0, 0, 40, 40});
    canvas.save();
    canvas.applyTint({0xFFFF00, 0.5});
    canvas.image(img, {50, 50, 40, 40});
    canvas.restore();
    p.end();
    expectColour(at(out, 39, 39), 0xFFFFFF, "stretched to the rectangle");
    expectColour(at(out, 45, 45), 0x000000, "nothing between");
    expectColour(at(out, 70, 70), 0xFFFF80, "tinted copy");
    expectColour(img.pixels().pixel(0, 0) & 0xFFFFFF, 0xFFFFFF, "the original stays");
}

TEST(Canvas, OpacityAndClipNestAndRestore) {
    QImage img = surface();
    QPainter p(&img);
    QtCanvas canvas(p, nullptr, false);
    canvas.save();
    canvas.multiplyOpacity(0.5);
    canvas.clipRect({0, 0, 50, 100});
    canvas.save();
    // Opacities multiply, 0.5 * 0.5 = 0.25, so white arrives as 0x40. Of the points read, x=60
    // lies within this inner clip but outside the outer one: it stays black only if clips
    // intersect rather than replace each other.
    canvas.multiplyOpacity(0.5);
    canvas.clipRect({25, 0, 75, 100});  // intersected: 25..50
    canvas.fillRect({0, 0, 100, 50}, 0xFFFFFF, 1);
    canvas.restore();
    // Painted below the first rectangle so the two do not mix; with one 0.5 left, white gives
    // 0x80.
    canvas.fillRect({0, 50, 100, 50}, 0xFFFFFF, 1);
    canvas.restore();
    p.end();
    expectColour(at(img, 10, 25), 0x000000, "outside the inner clip");
    expectColour(at(img, 30, 25), 0x404040, "quarter opacity");
    expectColour(at(img, 60, 25), 0x000000, "outside the outer clip");
    expectColour(at(img, 10, 75), 0x808080, "outer state back");
    expectColour(at(img, 60, 75), 0x000000, "outer clip back");
}
