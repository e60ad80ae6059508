/*
 * Edits and draws one line of text with a caret, a selection, undo and sideways scrolling.
 * Positions count characters, not bytes, and are turned into byte offsets only where the UTF-8
 * text is cut; the selection lies between anchor_ and caret_. User edits go through replace(),
 * which records undo, changes the text, scrolls to the caret and then sends Change. Drawing and
 * hit testing both start from lineStart(), so a press lands on the character seen there.
 */
#include <algorithm>
#include <cmath>

#include "Canvas.hpp"
#include "Stage.hpp"
#include "Text.hpp"
#include "Utf8.hpp"

namespace rt {

InputField::InputField() = default;

// Sends no Change event and does not apply the restriction. Setting the same text with the caret
// already at its end returns early and so keeps the undo history.
void InputField::setText(std::string utf8) {
    std::size_t end = utf8::length(utf8);
    if (utf8 == text_ && caret_ == end && anchor_ == end) return;
    aboutToChange();
    text_ = std::move(utf8);
    caret_ = anchor_ = end;
    undo_.clear();  // the owner's text is where editing starts from
    typing_ = false;
    followCaret();
}

void InputField::setTextFormat(const TextFormat& f) {
    if (f == fmt_) return;
    aboutToChange();
    fmt_ = f;
    followCaret();
}

void InputField::setFieldSize(double w, double h) {
    // A NaN kept in w_ would spoil every later width calculation and make the equality test below
    // fail each time.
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

// Text already in the field is not checked again; the filter acts on later insertions only.
void InputField::setRestrict(std::string allowed) { restrict_ = std::move(allowed); }

bool InputField::allows(char32_t c) const {
    if (restrict_.empty()) return true;
    // Characters and ranges ("a-z"); "\" takes the next character as it is; "^" switches
    // between listing allowed and excluded characters. Only excluded ones: all others pass.
    std::u32string r = utf8::decode(restrict_);
    // "a-z^q" allows a to z without q, while "^0-9" lists only exclusions and so allows everything
    // but digits.
    bool including = true, anyIncluded = false, included = false, excluded = false;
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (r[i] == U'^') {
            including = !including;
            continue;
        }
        if (r[i] == U'\\' && i + 1 < r.size()) ++i;
        char32_t lo = r[i], hi = r[i];
        // A range needs a character after the dash, so the dash in a trailing "a-" stands for
        // itself.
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
    std::u32string add = utf8::decode(text);
    // A single line: no control characters. A filtered field takes all of a text or none
    // of it, so that a paste never loses a character in silence ("2,50 €" is refused, not
    // turned into "2,50"); only the line end a clipboard adds is left off.
    if (!restrict_.empty())
        while (!add.empty() && (add.back() == U'\n' || add.back() == U'\r')) add.pop_back();
    const auto refused = [this](char32_t c) { return c < 0x20 || c == 0x7F || !allows(c); };
    if (!restrict_.empty() && std::any_of(add.begin(), add.end(), refused)) return false;
    // Only an unrestricted field can still lose characters here: its control characters are
    // dropped and the rest goes in.
    std::erase_if(add, refused);
    if (add.empty()) return false;
    // A single character counts as typing, so that a run of them can share one undo step.
    return replace(selectionStart(), selectionEnd(), add, add.size() == 1);
}

bool InputField::backspace() {
    if (hasSelection()) return replace(selectionStart(), selectionEnd(), {}, false);
    return caret_ > 0 && replace(caret_ - 1, caret_, {}, false);
}

bool InputField::deleteForward() {
    if (hasSelection()) return replace(selectionStart(), selectionEnd(), {}, false);
    return caret_ < utf8::length(text_) && replace(caret_, caret_ + 1, {}, false);
}

bool InputField::replace(std::size_t from, std::size_t to, const std::u32string& add, bool typing) {
    if (from == to && add.empty()) return false;
    // Typing "abc" key by key stores only the state before "a", so one undo removes all three.
    // Replacing a selection always stores a step, since the selected text would be lost otherwise.
    if (!(typing && typing_ && from == to)) {
        if (undo_.size() == kUndoDepth) undo_.erase(undo_.begin());
        undo_.push_back({text_, caret_, anchor_});
    }
    typing_ = typing;
    aboutToChange();
    // Both offsets are taken before the text changes. In "é5", character 1 starts at byte 2.
    const std::size_t a = utf8::offsetOf(text_, from), b = utf8::offsetOf(text_, to);
    text_.replace(a, b - a, utf8::encode(add));
    caret_ = anchor_ = from + add.size();
    followCaret();
    // Comes last, when text, caret and scroll agree: a listener may read the field, edit it again
    // or discard it.
    dispatchEvent(ev::Change);
    return true;
}

bool InputField::undo() {
    if (undo_.empty()) return false;
    aboutToChange();
    // The step leaves the history before Change is sent, so a listener that edits the field finds
    // the history consistent. The undone state is not kept, so there is no redo.
    Edit e = std::move(undo_.back());
    undo_.pop_back();
    typing_ = false;
    text_ = std::move(e.text);
    caret_ = e.caret;
    anchor_ = e.anchor;
    followCaret();
    dispatchEvent(ev::Change);
    return true;
}

void InputField::setCaret(std::size_t pos, bool extend) {
    pos = std::min(pos, utf8::length(text_));
    // Without extend the anchor moves along with the caret, which drops the selection.
    const std::size_t anchor = extend ? anchor_ : pos;
    if (pos == caret_ && anchor == anchor_) return;
    aboutToChange();
    caret_ = pos;
    anchor_ = anchor;
    typing_ = false;  // typing elsewhere is a new edit
    followCaret();
}

std::string InputField::selectedText() const {
    const std::size_t a = utf8::offsetOf(text_, selectionStart()), b = utf8::offsetOf(text_, selectionEnd());
    return text_.substr(a, b - a);
}

void InputField::selectAll() {
    // Puts the anchor at 0; the second call then moves only the caret, so the view scrolls to the
    // end of the text.
    setCaret(0);
    setCaret(utf8::length(text_), true);
}

namespace {
// Double clicks select runs of one class: word characters, blanks, or punctuation.
int charClass(char32_t c) {
    if (c == U' ' || c == U'\t' || c == 0xA0) return 0;
    // Beyond ASCII, everything except the no-break space counts as a word character, even a sign
    // such as "€".
    if (c < 0x80 && !((c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'_'))
        return 1;
    return 2;  // letters and digits of every script
}
}  // namespace

void InputField::selectWordAt(std::size_t pos) {
    const std::u32string t = utf8::decode(text_);
    if (t.empty()) return;
    // A position after the last character picks the last run; the empty text was ruled out above,
    // so size() - 1 cannot wrap.
    pos = std::min(pos, t.size() - 1);
    const int cls = charClass(t[pos]);
    std::size_t from = pos, to = pos + 1;
    while (from > 0 && charClass(t[from - 1]) == cls) --from;
    while (to < t.size() && charClass(t[to]) == cls) ++to;
    setCaret(from);
    setCaret(to, true);
}

std::string InputField::cut() {
    // Copied before the edit, because replace() collapses the selection.
    std::string taken = selectedText();
    if (!taken.empty()) replace(selectionStart(), selectionEnd(), {}, false);
    return taken;
}

double InputField::caretOffset(std::size_t pos) const {
    TextFormat left = fmt_;
    // Measures the text before pos as left-aligned, so the field's own alignment does not enter
    // the offset.
    left.align = Align::Left;
    return textEngine().layout(text_.substr(0, utf8::offsetOf(text_, pos)), left, 0, false, false).textWidth;
}

double InputField::lineStart(const TextLayout& l) const {
    const double inner = std::max(0.0, w_ - 2 * kPadding);
    const double aligned = l.lines.empty() ? 0 : l.lines.front().x;
    // Text that fits follows its alignment; wider text ignores it and starts scroll_ to the left.
    return l.textWidth <= inner ? aligned : -scroll_;
}

// Scrolls just far enough to show the caret, so it must run after text, format, width or caret
// have changed. With 100 units of room, text 150 wide and the caret at 130, scroll_ goes from 0 to
// 30.
void InputField::followCaret() {
    const double inner = std::max(0.0, w_ - 2 * kPadding);
    const double width = textEngine().layout(text_, fmt_, inner, false, false).textWidth;
    const double x = caretOffset(caret_);
    if (x - scroll_ > inner) scroll_ = x - inner;
    if (x < scroll_) scroll_ = x;
    // Takes back scroll that shorter text no longer needs: at most 50 for a width of 150, and 0
    // once the text fits.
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
    // With boundaries at 0, 10 and 20, x = 14 finds 20 and steps back to 10; x = 15 is a tie and
    // stays at 20. Past the end, the last position stays.
    if (lo > 0 && x - caretOffset(lo - 1) < caretOffset(lo) - x) --lo;
    return lo;
}

// A field that is on no stage is never focused.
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
    if (hasSelection()) {
        // These coordinates are inside the shifted space, where the line still begins at its
        // aligned x, so that x is added to both ends.
        const double x0 = (l.lines.empty() ? 0 : l.lines.front().x) + caretOffset(selectionStart());
        const double x1 = (l.lines.empty() ? 0 : l.lines.front().x) + caretOffset(selectionEnd());
        canvas.fillRect({x0, 0, x1 - x0, l.lineHeight}, kSelectionColor, kSelectionAlpha);
    }
    if (!text_.empty()) canvas.text(l, fmt_);
    canvas.restore();
    if (focused()) {
        // The shift has been undone by now, so padding and line start are added here; the clip
        // still applies.
        const double x = kPadding + start + caretOffset(caret_);
        canvas.line({x, top}, {x, top + l.lineHeight}, 1, fmt_.color, 1);
    }
    canvas.restore();
}

}  // namespace rt
