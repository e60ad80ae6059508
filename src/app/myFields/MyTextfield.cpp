/*
 * Keeps a recorded style beside the label's own formats and writes it to the shown text when a
 * part of it changes. Because new text does not take on that style, the methods here set the text
 * first and apply the style after it.
 */
#include "myFields/MyTextfield.hpp"

#include <algorithm>

#include "eigeneKlasse/AppVars.hpp"
#include "runtime/Utf8.hpp"

namespace {
rt::TextFormat initialStyle() {
    rt::TextFormat f;
    f.font = "Verdana";
    f.size = 30;
    f.color = AppVars::white;
    f.bold = false;
    return f;
}
}  // namespace

MyTextfield::MyTextfield() : style_(initialStyle()) {
    setDefaultTextFormat(style_);
    setTextFormat(style_);
    setFieldHeight(style_.size);
    setSelectable(false);
    setMouseEnabled(false);
    setShrinkToFit(true);
}

void MyTextfield::set_fontsize(int size) {
    style_.size = size;
    setFieldHeight(size);
    applyStyle();
}

void MyTextfield::set_fontcolor(rt::Color c) {
    style_.color = c;
    applyStyle();
}

void MyTextfield::set_bold(bool b) {
    style_.bold = b;
    applyStyle();
}

// Alignment goes into the recorded style, the default format for later text and the text now
// shown. The last two are read back and changed in this one field, so their size and colour stay.
void MyTextfield::setAlign(rt::Align a) {
    style_.align = a;
    rt::TextFormat def = defaultTextFormat();
    def.align = a;
    setDefaultTextFormat(def);
    rt::TextFormat shown = textFormat();
    shown.align = a;
    setTextFormat(shown);
}

void MyTextfield::applyStyle() { setTextFormat(style_); }

std::shared_ptr<MyTextfield> MyTextfield::styled(const std::string& text, double x, double y, double width, int size,
                                                 rt::Color color, rt::Align align) {
    auto t = std::make_shared<MyTextfield>();
    t->setText(text);
    t->setAlign(align);
    t->setFieldWidth(width);
    t->setPosition(x, y);
    t->set_fontsize(size);
    t->set_fontcolor(color);
    return t;
}

// With shrinking on, a long line would be made smaller instead of cut. It stays off for this label
// afterwards.
void MyTextfield::set_text_elided(const std::string& line) {
    setShrinkToFit(false);
    // Each trial really changes the label, as the width can be measured only on text shown in its
    // style.
    const auto show = [this](std::string t) {
        setText(std::move(t));
        applyStyle();
        return textWidth() <= fieldWidth();
    };
    if (show(line)) return;
    // The longest start of the line that fits with the ellipsis, by halving.
    std::size_t fits = 0, tooLong = rt::utf8::length(line);
    // `fits` grows and `tooLong` falls until they are neighbours. If 25 of 40 characters fit, the
    // trials are 20, 30, 25, 27 and 26, and 25 remains.
    while (tooLong - fits > 1) {
        const std::size_t mid = (fits + tooLong) / 2;
        if (show(line.substr(0, rt::utf8::offsetOf(line, mid)) + "\u2026"))
            fits = mid;
        else
            tooLong = mid;
    }
    // The last trial may have been one that was too long, so the result is shown again; if nothing
    // fitted, only the ellipsis is left.
    show(line.substr(0, rt::utf8::offsetOf(line, fits)) + "\u2026");
}
