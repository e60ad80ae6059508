#include <algorithm>
#include <cmath>

#include "Canvas.hpp"
#include "Stage.hpp"
#include "Text.hpp"
#include "Utf8.hpp"

namespace rt {

InputField::InputField() = default;

void InputField::setText(std::string utf8) {
    std::size_t end = utf8::length(utf8);
    if (utf8 == text_ && caret_ == end) return;
    aboutToChange();
    text_ = std::move(utf8);
    caret_ = end;
    followCaret();
}

void InputField::setTextFormat(const TextFormat& f) {
    if (f == fmt_) return;
    aboutToChange();
    fmt_ = f;
    followCaret();
}

void InputField::setFieldSize(double w, double h) {
    w = std::isfinite(w) ? std::max(0.0, w) : 0;
    h = std::isfinite(h) ? std::max(0.0, h) : 0;
    if (w == w_ && h == h_) return;
    aboutToChange();
    w_ = w;
    h_ = h;
    followCaret();
}

void InputField::setBorder(bool on, Color c) {
    if (on == border_ && c == borderColor_) return;
    aboutToChange();
    border_ = on;
    borderColor_ = c;
}

void InputField::setRestrict(std::string allowed) { restrict_ = std::move(allowed); }

bool InputField::allows(char32_t c) const {
    if (restrict_.empty()) return true;
    // Characters and ranges ("a-z"); "\" takes the next character as it is; "^" switches
    // between listing allowed and excluded characters. Only excluded ones: all others pass.
    std::u32string r = utf8::decode(restrict_);
    bool including = true, anyIncluded = false, included = false, excluded = false;
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (r[i] == U'^') {
            including = !including;
            continue;
        }
        if (r[i] == U'\\' && i + 1 < r.size()) ++i;
        char32_t lo = r[i], hi = r[i];
        if (i + 2 < r.size() && r[i + 1] == U'-') {
            std::size_t j = i + 2;
            if (r[j] == U'\\' && j + 1 < r.size()) ++j;
            hi = r[j];
            i = j;
        }
        bool match = c >= lo && c <= hi;
        if (including) {
            anyIncluded = true;
            included = included || match;
        } else {
            excluded = excluded || match;
        }
    }
    return (included || !anyIncluded) && !excluded;
}

bool InputField::insertText(const std::string& text) {
    std::u32string add;
    for (char32_t c : utf8::decode(text))
        if (c >= 0x20 && c != 0x7F && allows(c)) add.push_back(c);  // a single line: no control characters
    if (add.empty()) return false;
    aboutToChange();
    std::size_t at = utf8::offsetOf(text_, caret_);
    text_.insert(at, utf8::encode(add));
    caret_ += add.size();
    followCaret();
    dispatchEvent(ev::Change);
    return true;
}

bool InputField::backspace() {
    if (caret_ == 0) return false;
    aboutToChange();
    std::size_t from = utf8::offsetOf(text_, caret_ - 1), to = utf8::offsetOf(text_, caret_);
    text_.erase(from, to - from);
    --caret_;
    followCaret();
    dispatchEvent(ev::Change);
    return true;
}

bool InputField::deleteForward() {
    if (caret_ >= utf8::length(text_)) return false;
    aboutToChange();
    std::size_t from = utf8::offsetOf(text_, caret_), to = utf8::offsetOf(text_, caret_ + 1);
    text_.erase(from, to - from);
    followCaret();
    dispatchEvent(ev::Change);
    return true;
}

void InputField::setCaret(std::size_t pos) {
    pos = std::min(pos, utf8::length(text_));
    if (pos == caret_) return;
    aboutToChange();
    caret_ = pos;
    followCaret();
}

double InputField::caretOffset(std::size_t pos) const {
    TextFormat left = fmt_;
    left.align = Align::Left;
    return textEngine().layout(text_.substr(0, utf8::offsetOf(text_, pos)), left, 0, false, false).textWidth;
}

double InputField::lineStart(const TextLayout& l) const {
    const double inner = std::max(0.0, w_ - 2 * kPadding);
    const double aligned = l.lines.empty() ? 0 : l.lines.front().x;
    return l.textWidth <= inner ? aligned : -scroll_;
}

void InputField::followCaret() {
    const double inner = std::max(0.0, w_ - 2 * kPadding);
    const double width = textEngine().layout(text_, fmt_, inner, false, false).textWidth;
    const double x = caretOffset(caret_);
    if (x - scroll_ > inner) scroll_ = x - inner;
    if (x < scroll_) scroll_ = x;
    scroll_ = std::clamp(scroll_, 0.0, std::max(0.0, width - inner));
}

std::size_t InputField::caretAt(Point local) const {
    const double inner = std::max(0.0, w_ - 2 * kPadding);
    TextLayout l = textEngine().layout(text_, fmt_, inner, false, false);
    const double x = local.x - kPadding - lineStart(l);
    const std::size_t n = utf8::length(text_);
    // The first boundary at or right of x (offsets grow with the position), or the one
    // before it when that is nearer.
    std::size_t lo = 0, hi = n;
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (caretOffset(mid) < x)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo > 0 && x - caretOffset(lo - 1) < caretOffset(lo) - x) --lo;
    return lo;
}

bool InputField::focused() const { return stage() && stage()->focus().get() == this; }

void InputField::draw(Canvas& canvas) const {
    if (border_) canvas.strokeRect({0, 0, w_, h_}, 1, borderColor_, 1);
    const double inner = std::max(0.0, w_ - 2 * kPadding);
    TextLayout l = textEngine().layout(text_, fmt_, inner, false, false);
    const double top = std::max(0.0, (h_ - l.lineHeight) / 2);
    canvas.save();
    canvas.clipRect({0, 0, w_, h_});
    const double start = lineStart(l);
    canvas.save();
    // The layout places the line at its aligned x; shift it to where it starts now.
    canvas.transform(Matrix{1, 0, 0, 1, kPadding + start - (l.lines.empty() ? 0 : l.lines.front().x), top});
    if (!text_.empty()) canvas.text(l, fmt_);
    canvas.restore();
    if (focused()) {
        const double x = kPadding + start + caretOffset(caret_);
        canvas.line({x, top}, {x, top + l.lineHeight}, 1, fmt_.color, 1);
    }
    canvas.restore();
}

}  // namespace rt
