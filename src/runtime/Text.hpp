#pragma once
// Labels and single-line input fields, laid out by a TextEngine.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DisplayObject.hpp"
#include "InputMethod.hpp"

namespace rt {

enum class Align { Left, Center, Right };
enum class AutoSize { None, Left, Center, Right };  // grow from that edge to fit

struct TextFormat {
    std::string font = "Verdana";
    double size = 12;
    Color color = 0x000000;
    bool bold = false;
    Align align = Align::Left;
    bool operator==(const TextFormat&) const = default;
};

// Where a line of `lineWidth` starts inside a box of `boxWidth` (0 for no box).
double alignOffset(Align a, double boxWidth, double lineWidth);

struct TextLine {
    std::string text;  // UTF-8
    double x = 0;      // left edge inside the field (alignment applied)
    double y = 0;      // top of the line
    double width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    double textWidth = 0;   // widest line
    double textHeight = 0;  // all lines
    double lineHeight = 0;
};

// Measures and breaks text. The Qt backend supplies the real font metrics; the default
// engine (used by tests) gives each character 0.6 of the font size and lines of 1.2.
class TextEngine {
public:
    virtual ~TextEngine() = default;
    // `width` is the field width used for alignment and (with wrap) for breaking.
    // Explicit line breaks always break when `multiline`; otherwise they show as blanks.
    virtual TextLayout layout(const std::string& utf8, const TextFormat& fmt, double width, bool wordWrap,
                              bool multiline) const = 0;
};
TextEngine& textEngine();
void setTextEngine(TextEngine* engine);  // nullptr restores the default engine
std::uint64_t textEngineRevision();      // grows with each setTextEngine(): layouts go stale

// The engine used when none is set: fixed advances, for tests and headless runs.
class DefaultTextEngine : public TextEngine {
public:
    TextLayout layout(const std::string& utf8, const TextFormat& fmt, double width, bool wordWrap,
                      bool multiline) const override;
};

// Unicode upper-casing, the same everywhere (own table, no locale).
std::string toUpperUnicode(const std::string& utf8);

// The runtime's label. A format applied with setTextFormat() styles the text shown at
// that moment; text assigned later is shown in the default format again until the next
// setTextFormat().
class Label : public DisplayObject {
public:
    Label();
    void setText(std::string utf8);
    const std::string& text() const { return text_; }

    void setTextFormat(const TextFormat& f);  // styles the current text
    const TextFormat& textFormat() const { return shown_; }
    void setDefaultTextFormat(const TextFormat& f) { default_ = f; }
    const TextFormat& defaultTextFormat() const { return default_; }

    // Field box. With AutoSize other than None the width follows the text (unless
    // wordWrap is on) and the height always does, growing from the named edge.
    void setFieldWidth(double w);
    void setFieldHeight(double h);
    double fieldWidth() const { return w_; }
    double fieldHeight() const { return h_; }
    void setWordWrap(bool v);
    void setMultiline(bool v);
    void setAutoSize(AutoSize a);
    bool wordWrap() const { return wrap_; }
    bool multiline() const { return multi_; }
    AutoSize autoSize() const { return auto_; }
    void setSelectable(bool v) { selectable_ = v; }
    bool selectable() const { return selectable_; }

    // The one rule for a text too big for its box: it is laid out in the largest whole
    // font size that fits (one line: the box's width; wrapped or multi-line: its width
    // and height), a single line keeping its vertical middle. The format keeps its size;
    // the layout and drawing use the smaller one. Off with AutoSize, whose box follows.
    void setShrinkToFit(bool v);
    bool shrinkToFit() const { return shrink_; }
    const TextFormat& drawnFormat() const;  // the format after shrinking

    const TextLayout& layout() const;  // cached until text, format or box changes
    double textWidth() const { return layout().textWidth; }
    double textHeight() const { return layout().textHeight; }

    Rect localBounds() const override;
    Rect inkBounds() const override;  // the lines of text, which may pass the field box
    void draw(Canvas& canvas) const override;
    bool hitsLocal(Point p) const override { return localBounds().contains(p); }
    const char* kind() const override { return "Label"; }

private:
    void relayout() const;
    bool overflows(const TextLayout& l) const;
    std::string text_;
    TextFormat default_, shown_;
    double w_ = 100, h_ = 100;
    bool wrap_ = false, multi_ = false, selectable_ = true, shrink_ = false;
    AutoSize auto_ = AutoSize::None;
    mutable bool dirty_ = true;
    mutable std::uint64_t engineRev_ = 0;
    mutable TextLayout layout_;
    mutable TextFormat drawn_;
    mutable Rect box_;  // the field box in local coordinates after auto-size
};

// A single-line editable field. It takes focus when pressed; the Stage sends it typed
// text, backspace and paste.
class InputField : public DisplayObject {
public:
    InputField();
    void setText(std::string utf8);  // caret goes to the end
    const std::string& text() const { return text_; }
    void setTextFormat(const TextFormat& f);
    const TextFormat& textFormat() const { return fmt_; }
    void setFieldSize(double w, double h);
    double fieldWidth() const { return w_; }
    double fieldHeight() const { return h_; }
    void setBorder(bool on, Color c = 0x000000);
    bool border() const { return border_; }
    Color borderColor() const { return borderColor_; }

    // Characters that typing and paste may insert; an empty filter allows everything.
    // Given as a list of characters and ranges, e.g. "0-9" or "0-9.".
    void setRestrict(std::string allowed);
    const std::string& restrictTo() const { return restrict_; }
    bool allows(char32_t c) const;

    // The keyboard the platform's input method shows while the field has the focus.
    void setInputHint(InputHint h) { hint_ = h; }
    InputHint inputHint() const { return hint_; }

    // Editing (what the stage forwards while the field has focus). Return true when the
    // text changed; each change also dispatches "change". Typing, paste, backspace and
    // delete replace the selection where there is one. A field with a filter takes all
    // of a typed or pasted text or none of it.
    bool insertText(const std::string& utf8);
    bool backspace();
    bool deleteForward();                         // the character after the caret
    std::size_t caret() const { return caret_; }  // in characters (code points)
    // Moves the caret; `extend` keeps the selection's other end where it is.
    void setCaret(std::size_t pos, bool extend = false);
    // The caret position nearest to `local` (a press inside the field).
    std::size_t caretAt(Point local) const;
    bool focused() const;

    // The selection: the characters between its anchor and the caret.
    std::size_t selectionStart() const { return std::min(anchor_, caret_); }
    std::size_t selectionEnd() const { return std::max(anchor_, caret_); }
    bool hasSelection() const { return anchor_ != caret_; }
    std::string selectedText() const;
    void selectAll();
    // The word (or the run of blanks or of punctuation) around the character at `pos`.
    void selectWordAt(std::size_t pos);
    // Takes the selection out of the text and gives it back ("" without one).
    std::string cut();
    // Back to the text before the last edit; a run of typed characters is one edit.
    bool undo();

    Rect localBounds() const override { return {0, 0, w_, h_}; }
    Rect inkBounds() const override { return {-1, -1, w_ + 2, h_ + 2}; }  // the border's stroke
    void draw(Canvas& canvas) const override;
    bool hitsLocal(Point p) const override { return localBounds().contains(p); }
    const char* kind() const override { return "InputField"; }

    static constexpr double kPadding = 2;               // between the border and the text
    static constexpr Color kSelectionColor = 0x3399FF;  // behind the selected characters
    static constexpr double kSelectionAlpha = 0.4;

private:
    // Where the text's line starts inside the field: aligned while it fits, otherwise
    // scrolled by scroll_.
    double lineStart(const TextLayout& l) const;
    double caretOffset(std::size_t pos) const;  // from the line's start
    // Scrolls a text too long for the field as little as keeps the caret in view.
    void followCaret();
    // The one way the text changes by editing: [from, to) becomes `add`, the caret after
    // it. `typing`: one typed character, which joins the typed run before it in one edit.
    bool replace(std::size_t from, std::size_t to, const std::u32string& add, bool typing);
    struct Edit {
        std::string text;
        std::size_t caret, anchor;
    };
    static constexpr std::size_t kUndoDepth = 100;
    std::vector<Edit> undo_;
    bool typing_ = false;  // the last edit typed at the caret: the next character joins it
    double scroll_ = 0;
    std::string text_;
    TextFormat fmt_;
    double w_ = 200, h_ = 40;
    bool border_ = false;
    Color borderColor_ = 0x000000;
    std::string restrict_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;  // the selection's fixed end; the caret is its moving one
    InputHint hint_ = InputHint::Text;
};

}  // namespace rt
