/*
 * Keeps one text with its format and box, and lays it out only when someone asks. Setters store a
 * value and mark the layout dirty; bounds and drawing go through layout(), which runs relayout()
 * when needed. shown_ is the format as set, drawn_ the same with the size that shrinking chose.
 */
#include "Canvas.hpp"
#include "Text.hpp"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {
// NaN must not get through: it never equals itself, so a setter's early return would never apply.
double size(double v) { return std::isfinite(v) ? std::max(0.0, v) : 0; }
}  // namespace

Label::Label() = default;

void Label::setText(std::string utf8) {
    if (utf8 == text_ && shown_ == default_) return;
    aboutToChange();
    text_ = std::move(utf8);
    shown_ = default_;  // new text comes in the default format
    dirty_ = true;
}

void Label::setTextFormat(const TextFormat& f) {
    if (f == shown_) return;
    aboutToChange();
    shown_ = f;
    dirty_ = true;
}

// The `return` leaves the setter itself, so an unchanged value neither announces a change nor
// costs a new layout.
#define RT_BOX(field, v)            \
    do {                            \
        if ((field) == (v)) return; \
        aboutToChange();            \
        (field) = (v);              \
        dirty_ = true;              \
    } while (0)

void Label::setFieldWidth(double w) { RT_BOX(w_, size(w)); }
void Label::setFieldHeight(double h) { RT_BOX(h_, size(h)); }
void Label::setWordWrap(bool v) { RT_BOX(wrap_, v); }
void Label::setMultiline(bool v) { RT_BOX(multi_, v); }
void Label::setAutoSize(AutoSize a) { RT_BOX(auto_, a); }
void Label::setShrinkToFit(bool v) { RT_BOX(shrink_, v); }

#undef RT_BOX

// A new engine revision makes the layout stale too, though no setter ran.
const TextLayout& Label::layout() const {
    if (dirty_ || engineRev_ != textEngineRevision()) relayout();
    return layout_;
}

const TextFormat& Label::drawnFormat() const {
    layout();
    return drawn_;
}

// Height counts only with wrapping or several lines; a single line that is merely too tall does
// not shrink.
bool Label::overflows(const TextLayout& l) const {
    return l.textWidth > w_ || ((wrap_ || multi_) && l.textHeight > h_);
}

void Label::relayout() const {
    bool fitWidth = auto_ != AutoSize::None && !wrap_;
    drawn_ = shown_;
    layout_ = textEngine().layout(text_, drawn_, fitWidth ? 0 : w_, wrap_, multi_);
    if (shrink_ && auto_ == AutoSize::None && overflows(layout_)) {
        // The largest whole size below the format's that fits; size 1 when none does.
        const double fullLine = layout_.lineHeight;
        // Bisection: from size 12 with 7 the largest that fits, it tries 6, 9, 7, 8 and keeps 7.
        // Size 1 is taken untested.
        int fits = 1, over = static_cast<int>(std::ceil(shown_.size));
        TextFormat f = shown_;
        while (over - fits > 1) {
            const int mid = (fits + over) / 2;
            f.size = mid;
            if (overflows(textEngine().layout(text_, f, w_, wrap_, multi_)))
                over = mid;
            else
                fits = mid;
        }
        drawn_.size = fits;
        layout_ = textEngine().layout(text_, drawn_, w_, wrap_, multi_);
        // A shrunk single line stays centred in its former height: from 20 to 12 it moves down 4.
        if (!wrap_ && !multi_)
            for (auto& l : layout_.lines) l.y += (fullLine - layout_.lineHeight) / 2;
    }
    double bw = fitWidth ? layout_.textWidth : w_;
    double bh = auto_ != AutoSize::None ? layout_.textHeight : h_;
    // The engine got width 0 here, so lines are aligned afterwards, within the measured width.
    if (fitWidth)
        for (auto& l : layout_.lines) l.x = alignOffset(shown_.align, bw, l.width);
    // With w_ 100 and text 60 wide, Right starts the box at 40 and Center at 20; wider text gives
    // a negative start.
    double bx = 0;
    if (fitWidth && auto_ == AutoSize::Right) bx = w_ - bw;
    if (fitWidth && auto_ == AutoSize::Center) bx = (w_ - bw) / 2;
    box_ = {bx, 0, bw, bh};
    dirty_ = false;
    engineRev_ = textEngineRevision();
}

Rect Label::localBounds() const {
    layout();
    return box_;
}

Rect Label::inkBounds() const {
    const TextLayout& l = layout();
    if (text_.empty()) return {};
    // Glyphs may reach past their advances (bearings, italics) and a little past the line's
    // height (accents).
    const double mx = shown_.size * 0.2, my = shown_.size * 0.1;
    Rect r;
    for (const auto& line : l.lines)
        if (!line.text.empty())
            r = r.united({box_.x + line.x - mx, box_.y + line.y - my, line.width + 2 * mx, l.lineHeight + 2 * my});
    return r;
}

void Label::draw(Canvas& canvas) const {
    const TextLayout& l = layout();
    if (text_.empty()) return;
    canvas.save();
    // Line positions are relative to the box, so the canvas moves to its corner first.
    canvas.transform(Matrix{1, 0, 0, 1, box_.x, box_.y});
    canvas.text(l, drawn_);
    canvas.restore();
}

}  // namespace rt
