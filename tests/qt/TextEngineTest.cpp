// Text in the embedded font: the family every format gets, line breaking and alignment,
// and drawing that covers exactly what the layout measured.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include "platform/qt/window/QtTextEngine.hpp"

namespace {

// The engine is built on the first call and then shared by the tests, so its constructor runs
// once; callers get it const.
const QtTextEngine& engine() {
    static QtTextEngine e(QUENTARO_FONT_DIR);
    return e;
}

rt::TextFormat fmt(double size, bool bold = false, rt::Align align = rt::Align::Left) {
    rt::TextFormat f;
    f.size = size;
    f.bold = bold;
    f.align = align;
    return f;
}

// Left and right edge of the inked pixels, -1 when none.
std::pair<int, int> inkColumns(const QImage& img) {
    int left = -1, right = -1;
    // Going column by column makes the first inked column the left edge and the latest one the
    // right edge. One inked pixel settles a column, hence the break. Both edges are inclusive
    // pixel indices.
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (qAlpha(img.pixel(x, y)) > 0) {
                if (left < 0) left = x;
                right = x;
                break;
            }
    return {left, right};
}

}  // namespace

TEST(TextEngine, EveryFamilyIsTheEmbeddedFont) {
    ASSERT_TRUE(engine().ok());
    for (const char* family : {"Verdana", "Arial", ""}) {
        rt::TextFormat f = fmt(30);
        f.font = family;
        for (bool bold : {false, true}) {
            f.bold = bold;
            // QFontInfo reports the font Qt resolved, not the one asked for, so a silent
            // substitution shows up here.
            QFontInfo info(engine().font(f));
            EXPECT_EQ(info.family(), "DejaVu Sans") << family;
            EXPECT_EQ(info.bold(), bold) << family;
        }
    }
    // What is drawn comes from the embedded file, not from a look-alike of the device.
    rt::TextLayout l = engine().layout("Fahrpreis ÄÖÜ Цена", fmt(30), 400, false, false);
    QFont f = engine().font(fmt(30));
    // The line is shaped again because a QTextLayout exposes the raw font behind each glyph run.
    // The text mixes Latin, umlauts and Cyrillic, so a script taken from a fallback font would
    // appear as a run with another family name. Glyph runs exist only once a line has been
    // created.
    QTextLayout tl(QString::fromStdString(l.lines.at(0).text), f);
    tl.beginLayout();
    tl.createLine();
    tl.endLayout();
    for (const QGlyphRun& run : tl.glyphRuns()) EXPECT_EQ(run.rawFont().familyName(), "DejaVu Sans");
}

TEST(TextEngine, BreaksAndAligns) {
    struct Case {
        const char* what;
        std::string text;
        double width;
        bool wrap, multiline;
        rt::Align align;
        // Left empty, this asks for the width check instead of an exact match; a list holding one
        // empty string still expects exactly one blank line.
        std::vector<std::string> lines;
    } cases[] = {
        {"one line", "Taximeter", 400, false, false, rt::Align::Left, {"Taximeter"}},
        {"breaks are blanks in a single line",
         "Main St. 1\nTown",
         400,
         false,
         false,
         rt::Align::Left,
         {"Main St. 1 Town"}},
        {"breaks split multi-line text",
         "Main St. 1\r\nTown\rCountry",
         400,
         false,
         true,
         rt::Align::Left,
         {"Main St. 1", "Town", "Country"}},
        {"wrapping at blanks", "one two three four five six seven", 150, true, true, rt::Align::Left, {}},
        {"empty text keeps a line", "", 100, false, false, rt::Align::Left, {""}},
    };
    for (const Case& c : cases) {
        rt::TextLayout l = engine().layout(c.text, fmt(30, false, c.align), c.width, c.wrap, c.multiline);
        ASSERT_FALSE(l.lines.empty()) << c.what;
        if (!c.lines.empty()) {
            std::vector<std::string> got;
            for (auto& line : l.lines) got.push_back(line.text);
            EXPECT_EQ(got, c.lines) << c.what;
        } else {
            EXPECT_GT(l.lines.size(), 2u) << c.what;
            for (auto& line : l.lines) EXPECT_LE(line.width, c.width) << c.what << ": " << line.text;
        }
        // Lines stack without extra spacing: three lines start at 0, 1 and 2 line heights, and the
        // text is 3 line heights tall.
        for (std::size_t i = 0; i < l.lines.size(); ++i) EXPECT_DOUBLE_EQ(l.lines[i].y, double(i) * l.lineHeight);
        EXPECT_DOUBLE_EQ(l.textHeight, double(l.lines.size()) * l.lineHeight) << c.what;
    }

    rt::TextLayout left = engine().layout("12.50 EUR", fmt(30), 300, false, false);
    rt::TextLayout centre = engine().layout("12.50 EUR", fmt(30, false, rt::Align::Center), 300, false, false);
    rt::TextLayout right = engine().layout("12.50 EUR", fmt(30, false, rt::Align::Right), 300, false, false);
    const double w = left.lines[0].width;
    EXPECT_EQ(left.lines[0].x, 0);
    // The offsets come from the room left over: a text 140 wide in 300 would start at 80 when
    // centred and at 160 when right-aligned.
    EXPECT_DOUBLE_EQ(centre.lines[0].x, (300 - w) / 2);
    EXPECT_DOUBLE_EQ(right.lines[0].x, 300 - w);
    EXPECT_GT(engine().layout("12.50 EUR", fmt(30, true), 300, false, false).textWidth, w);  // bold is wider
}

TEST(TextEngine, DrawingCoversWhatTheLayoutMeasured) {
    for (double scale : {1.0, 2.25}) {  // the window scales the canvas
        rt::TextLayout l = engine().layout("Quentaro Pro", fmt(30), 0, false, false);
        QImage img(int(400 * scale), int(60 * scale), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        // Scaling comes first so that the translation is in canvas units: at 2.25 the text starts
        // at pixel 45. In the reverse order it would start at pixel 20, about 8.9 units after
        // division, outside the tolerance.
        p.scale(scale, scale);
        p.translate(20, 5);
        engine().draw(p, l, fmt(30), Qt::white);
        p.end();
        auto [inkLeft, inkRight] = inkColumns(img);
        // Without ink both edges are -1, and the comparisons below would mean nothing.
        ASSERT_GE(inkLeft, 0);
        // Ink starts at the line's left edge and ends at its measured width (glyph side
        // bearings allow a few units either way).
        EXPECT_NEAR(inkLeft / scale, 20.0, 4) << scale;
        // The right edge is the index of the last inked column, so one is added to get where the
        // ink ends.
        EXPECT_NEAR((inkRight + 1) / scale, 20.0 + l.lines[0].width, 4) << scale;
    }
}
