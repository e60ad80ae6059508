/*
 * Draws a small tree of display objects onto a canvas that only notes down the calls it gets, then
 * compares the notes with the expected sequence. This pins down the order of children, the nesting
 * of save and restore, and where transform, opacity, tint and clip fall between them. No pixels
 * are produced, so a change in drawing order shows up as a different list of lines.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Canvas.hpp"
#include "runtime/Graphics.hpp"
#include "runtime/Text.hpp"

namespace {

// Writes every call as a short line, so a test reads what the renderer would be told.
struct RecordingCanvas : rt::Canvas {
    std::vector<std::string> ops;
    // %g drops trailing zeros, so 460.0 reads "460" and 0.5 reads "0.5". It keeps six significant
    // digits; larger values would turn into exponent form.
    static std::string n(double v) {
        char b[32];
        std::snprintf(b, sizeof b, "%g", v);
        return b;
    }
    void save() override { ops.push_back("save"); }
    void restore() override { ops.push_back("restore"); }
    // Only the offset and m.a are written, so a vertical scale that differs, or a rotation, would
    // not be seen here.
    void transform(const rt::Matrix& m) override {
        ops.push_back("move " + n(m.tx) + "," + n(m.ty) + " scale " + n(m.a));
    }
    void multiplyOpacity(double a) override { ops.push_back("alpha " + n(a)); }
    void applyTint(const rt::Tint& t) override { ops.push_back("tint " + n(t.amount)); }
    void clipRect(const rt::Rect& r) override { ops.push_back("clip " + n(r.w) + "x" + n(r.h)); }
    // Colour and opacity are left out of the line; opacity and tint set on an object are seen
    // through their own calls instead.
    void fillRect(const rt::Rect& r, rt::Color, double) override { ops.push_back("fill " + n(r.w) + "x" + n(r.h)); }
    void line(rt::Point, rt::Point, double, rt::Color, double) override { ops.push_back("line"); }
    void strokeRect(const rt::Rect&, double, rt::Color, double) override { ops.push_back("stroke"); }
    void image(const rt::Image&, const rt::Rect& d) override { ops.push_back("image " + n(d.w) + "x" + n(d.h)); }
    // Notes the first line only. at(0) throws for a layout without lines, so a label with no text
    // must not get as far as this call.
    void text(const rt::TextLayout& l, const rt::TextFormat&) override { ops.push_back("text " + l.lines.at(0).text); }
};

// A fixed 40x20 size. The picture is later scaled by 2 but still expected as "image 40x20",
// because the scale goes into the transform and not into the rectangle.
struct Pic : rt::Image {
    double width() const override { return 40; }
    double height() const override { return 20; }
};

TEST(Drawing, ChildrenDrawInOrderWithTheirTransformOpacityTintAndClip) {
    auto root = std::make_shared<rt::Container>();
    auto list = std::make_shared<rt::Container>();
    list->setPosition(10, 60);
    list->setClip({0, 0, 460, 600});
    auto row = std::make_shared<rt::Shape>();
    row->fillRect({0, 0, 460, 100}, 0);
    row->setAlpha(0.5);
    row->setTint({0xFFFF00, 0.5});
    list->addChild(row);
    auto hidden = std::make_shared<rt::Shape>();
    hidden->fillRect({0, 0, 5, 5}, 0);
    hidden->setVisible(false);
    // Opacity zero has the same effect as being invisible: neither this shape nor the hidden one
    // leaves a line, not even a save.
    auto faded = std::make_shared<rt::Shape>();
    faded->fillRect({0, 0, 5, 5}, 0);
    faded->setAlpha(0);
    auto pic = std::make_shared<rt::Picture>(std::make_shared<Pic>());
    pic->setScale(2);
    auto label = std::make_shared<rt::Label>();
    label->setText("Hallo");
    auto empty = std::make_shared<rt::Label>();
    // The order in this list is the order of drawing.
    for (auto& c : std::vector<std::shared_ptr<rt::DisplayObject>>{list, hidden, faded, pic, label, empty})
        root->addChild(c);

    RecordingCanvas canvas;
    root->draw(canvas);
    // The root writes nothing for itself; the first save belongs to the list. The list's clip sits
    // in a second save, which also encloses the row, hence three restores in a row: for the row,
    // the clip and the list. The label with text has an inner save and move around it, while the
    // empty label leaves only its own outer pair.
    EXPECT_EQ(canvas.ops, (std::vector<std::string>{
                              "save",
                              "move 10,60 scale 1",
                              "save",
                              "clip 460x600",
                              "save",
                              "move 0,0 scale 1",
                              "alpha 0.5",
                              "tint 0.5",
                              "fill 460x100",
                              "restore",
                              "restore",
                              "restore",
                              "save",
                              "move 0,0 scale 2",
                              "image 40x20",
                              "restore",
                              "save",
                              "move 0,0 scale 1",
                              "save",
                              "move 0,0 scale 1",
                              "text Hallo",
                              "restore",
                              "restore",
                              "save",
                              "move 0,0 scale 1",
                              "restore",
                          }));
}

}  // namespace
