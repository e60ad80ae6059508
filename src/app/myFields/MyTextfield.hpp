#pragma once
// The read-only label of every screen. Its style (font size, colour, bold) is recorded
// and applied to the text shown at the moment a style property is set; text assigned
// afterwards shows in the initial style (Verdana 30, white, regular) until the next
// style change. The label ignores the pointer, so presses reach what lies beneath it.
// A text too big for its box is shown smaller until it fits (rt::Label's one rule).
#include <memory>
#include <string>

#include "runtime/Text.hpp"

class MyTextfield : public rt::Label {
public:
    MyTextfield();

    // A label at (x, y), `width` wide and aligned in it, its style set after its text.
    static std::shared_ptr<MyTextfield> styled(const std::string& text, double x, double y, double width, int size,
                                               rt::Color color, rt::Align align = rt::Align::Left);

    int fontsize() const { return static_cast<int>(style_.size); }
    void set_fontsize(int size);  // also sets the label's height to `size`
    rt::Color fontcolor() const { return style_.color; }
    void set_fontcolor(rt::Color c);
    bool bold() const { return style_.bold; }
    void set_bold(bool b);

    // Alignment is a layout choice of the owner and survives text changes.
    void setAlign(rt::Align a);

    // Shows `line` at its size, cut at the end with "…" where it is wider than the
    // field (a long address, rather than tiny letters).
    void set_text_elided(const std::string& line);

private:
    void applyStyle();
    rt::TextFormat style_;
};
