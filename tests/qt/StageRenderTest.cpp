// The display tree drawn by the backend: shapes, pictures and labels land where the tree
// puts them, with the tints and opacities of their parents.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/qt/window/QtImage.hpp"
#include "platform/qt/window/QtTextEngine.hpp"
#include "platform/qt/window/StagePainter.hpp"
#include "runtime/Graphics.hpp"
#include "runtime/Text.hpp"
#include "support/VirtualTime.hpp"

namespace {

// Each test builds its own display tree on the stage, paints it once into an image and checks
// single pixels or counts them, so no window is needed.
class StageRenderTest : public ::testing::Test {
protected:
    // The engine is registered globally by pointer, while the object belongs to this fixture.
    // TearDown has to clear the pointer before the member is destroyed, or it would dangle into
    // the next test.
    void SetUp() override { rt::setTextEngine(&text_); }
    void TearDown() override { rt::setTextEngine(nullptr); }

    QImage render() {
        QImage img(480, 800, QImage::Format_ARGB32_Premultiplied);
        // The black fill is what the tests rely on: a pixel nothing was drawn on reads 0, and
        // half-opaque drawing blends towards 0.
        img.fill(Qt::black);
        QPainter p(&img);
        paintStage(time_.stage, p, &text_, false);
        return img;
    }
    // Masking drops the alpha byte, which is 0xFF on the opaque background, so results compare
    // directly with 0xRRGGBB values.
    static rt::Color at(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }
    // Pixels inside `r` that are not black.
    static int inked(const QImage& img, QRect r) {
        int n = 0;
        // QRect's right() and bottom() are the last pixels inside it, hence <= in both loops; an
        // empty rectangle counts 0.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += at(img, x, y) != 0;
        return n;
    }

    QtTextEngine text_{QUENTARO_FONT_DIR};
    support::VirtualTime time_;
};

}  // namespace

TEST_F(StageRenderTest, ShapesAndPicturesWhereTheTreePutsThem) {
    auto group = std::make_shared<rt::Container>();
    group->setPosition(100, 200);
    group->setScale(2);
    auto rect = std::make_shared<rt::Shape>();
    rect->fillRect({0, 0, 10, 10}, 0xFF0000);
    // With the group's scale and position the line runs from x 100 to 200, so the sample at x 150
    // lies at its middle.
    rect->line({0, 30}, {50, 30}, 2, 0x00FF00);
    group->addChild(rect);
    QImage blue(3, 3, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    auto pic = std::make_shared<rt::Picture>(std::make_shared<QtImage>(blue, 3, 3, "blue"));
    pic->setPosition(300, 600);
    pic->setSize(30, 30);
    time_.stage.addChild(group);
    time_.stage.addChild(pic);

    QImage img = render();
    EXPECT_EQ(at(img, 110, 210), 0xFF0000u);  // the rect, scaled to 20 x 20 at (100, 200)
    // One pixel past the far corner at (120, 220); the next check does the same before the near
    // corner.
    EXPECT_EQ(at(img, 121, 221), 0u);
    EXPECT_EQ(at(img, 99, 199), 0u);
    EXPECT_EQ(at(img, 150, 260), 0x00FF00u);  // the line at y 30 * 2 + 200
    EXPECT_EQ(at(img, 315, 615), 0x0000FFu);  // the picture stretched to 30 x 30
    EXPECT_EQ(at(img, 331, 615), 0u);
}

TEST_F(StageRenderTest, ParentsTintAndFadeWhatTheyHold) {
    auto parent = std::make_shared<rt::Container>();
    // The tint mixes each colour half-way to yellow: black gives about (128, 128, 0), white (255,
    // 255, 128).
    parent->setTint({0xFFFF00, 0.5});
    auto child = std::make_shared<rt::Shape>();
    child->fillRect({0, 0, 50, 50}, 0x000000);
    parent->addChild(child);
    auto faded = std::make_shared<rt::Shape>();
    faded->fillRect({0, 100, 50, 50}, 0xFFFFFF);
    faded->setAlpha(0.5);
    parent->addChild(faded);
    auto hidden = std::make_shared<rt::Shape>();
    hidden->fillRect({100, 0, 50, 50}, 0xFFFFFF);
    hidden->setVisible(false);
    parent->addChild(hidden);
    time_.stage.addChild(parent);

    QImage img = render();
    EXPECT_NEAR(int(qRed(img.pixel(25, 25))), 128, 1);  // black half-way to yellow
    EXPECT_NEAR(int(qBlue(img.pixel(25, 25))), 0, 1);
    EXPECT_NEAR(int(qRed(img.pixel(25, 125))), 128, 1);  // white stays white under a yellow tint, at half opacity
    // Two steps meet here: the tint takes blue from 255 to about 128, then half opacity over black
    // leaves 64.
    EXPECT_NEAR(int(qBlue(img.pixel(25, 125))), 64, 1);
    // This point is inside the hidden white box, which covers x 100 to 149.
    EXPECT_EQ(at(img, 125, 25), 0u);
}

TEST_F(StageRenderTest, LabelsDrawInsideTheirBoxAndClipsCut) {
    auto label = std::make_shared<rt::Label>();
    label->setText("Fahrpreis 12.50");
    label->setFieldWidth(480);
    rt::TextFormat f;
    f.size = 30;
    f.color = 0xFFFF00;
    f.align = rt::Align::Center;
    label->setTextFormat(f);
    label->setY(100);
    time_.stage.addChild(label);

    auto clipped = std::make_shared<rt::Container>();
    clipped->setClip({0, 0, 240, 800});
    auto wide = std::make_shared<rt::Shape>();
    wide->fillRect({0, 400, 480, 50}, 0xFFFFFF);
    clipped->addChild(wide);
    time_.stage.addChild(clipped);

    QImage img = render();
    const rt::TextLine& line = label->layout().lines.at(0);
    // The label stays at x 0, so positions within its layout are also image columns.
    const int left = int(line.x), right = int(line.x + line.width);
    const int h = int(label->layout().lineHeight);
    EXPECT_GT(inked(img, QRect(left, 100, right - left, h)), 200);  // the text is there...
    // The 3 pixels left free on each side allow for the cut-off fractions and for smoothed glyph
    // edges.
    EXPECT_EQ(inked(img, QRect(0, 100, left - 3, h)), 0);           // ...centred, nothing beside it
    EXPECT_EQ(inked(img, QRect(right + 3, 100, 480 - right - 3, h)), 0);
    EXPECT_EQ(inked(img, QRect(0, 0, 480, 95)), 0);
    EXPECT_EQ(at(img, 100, 420), 0xFFFFFFu);
    EXPECT_EQ(at(img, 300, 420), 0u);  // outside the clip
}
