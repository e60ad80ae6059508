#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/VirtualTime.hpp"
#include "runtime/Text.hpp"

namespace {

using rt::AutoSize;
using rt::Label;
using rt::TextFormat;

TextFormat big() {
    TextFormat f;
    f.size = 60;
    f.color = 0xFF0000;
    f.bold = true;
    return f;
}

TEST(Labels, FormatStylesTheTextShownAndNewTextComesInTheDefaultFormat) {
    Label l;
    TextFormat initial;
    initial.size = 30;
    initial.color = 0xFFFFFF;
    l.setDefaultTextFormat(initial);
    l.setText("12.00 EUR");
    EXPECT_EQ(l.textFormat(), initial);
    l.setTextFormat(big());
    EXPECT_EQ(l.textFormat(), big());
    l.setText("13.00 EUR");  // set after the style: back to the initial style
    EXPECT_EQ(l.textFormat(), initial);
    EXPECT_EQ(l.textFormat().size, 30);
    l.setTextFormat(big());
    EXPECT_EQ(l.textFormat(), big());
    EXPECT_DOUBLE_EQ(l.textHeight(), 1.2 * 60);
}

TEST(Labels, AutoSizeGrowsFromTheNamedEdge) {
    struct Case {
        AutoSize mode;
        double left;  // box's left edge inside the 200-wide field
    };
    // "abcde" at size 10: 5 * 6 = 30 wide, 12 high.
    const Case cases[] = {{AutoSize::Left, 0}, {AutoSize::Right, 170}, {AutoSize::Center, 85}};
    for (const auto& c : cases) {
        Label l;
        TextFormat f;
        f.size = 10;
        l.setDefaultTextFormat(f);
        l.setFieldWidth(200);
        l.setFieldHeight(50);
        l.setAutoSize(c.mode);
        l.setText("abcde");
        rt::Rect b = l.localBounds();
        EXPECT_DOUBLE_EQ(b.x, c.left) << static_cast<int>(c.mode);
        EXPECT_DOUBLE_EQ(b.w, 30);
        EXPECT_DOUBLE_EQ(b.h, 12);
    }
    Label fixed;
    fixed.setFieldWidth(200);
    fixed.setFieldHeight(50);
    fixed.setText("abcde");
    EXPECT_DOUBLE_EQ(fixed.width(), 200);
    EXPECT_DOUBLE_EQ(fixed.height(), 50);
}

// The one rule for a text too big for its box (the default engine: 0.6 of the size per
// character, lines of 1.2): the largest whole size that fits, the format unchanged.
TEST(Labels, ATextTooBigForItsBoxIsLaidOutInTheLargestSizeThatFits) {
    const struct {
        const char* name;
        std::string text;
        double width, height;
        bool wrap, shrink;
        AutoSize autoSize;
        double drawn;
    } cases[] = {
        {"fits as it is", std::string(10, 'x'), 300, 30, false, true, AutoSize::None, 30},
        {"one line too wide", std::string(20, 'x'), 300, 30, false, true, AutoSize::None, 25},
        {"wrapped lines too tall", "aaaa bbbb cccc", 100, 40, true, true, AutoSize::None, 16},
        {"rule off", std::string(20, 'x'), 300, 30, false, false, AutoSize::None, 30},
        {"the box follows the text", std::string(20, 'x'), 300, 30, false, true, AutoSize::Left, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Label l;
        l.setFieldWidth(c.width);
        l.setFieldHeight(c.height);
        l.setWordWrap(c.wrap);
        l.setMultiline(c.wrap);
        l.setAutoSize(c.autoSize);
        l.setShrinkToFit(c.shrink);
        l.setText(c.text);
        TextFormat f;
        f.size = 30;
        l.setTextFormat(f);
        EXPECT_EQ(l.textFormat().size, 30);
        EXPECT_EQ(l.drawnFormat().size, c.drawn);
        EXPECT_DOUBLE_EQ(l.layout().lineHeight, 1.2 * c.drawn);
        if (c.shrink && c.autoSize == AutoSize::None) {
            EXPECT_LE(l.textWidth(), c.width);
            if (c.wrap) {
                EXPECT_LE(l.textHeight(), c.height);
            }
        }
    }
    // A single line keeps its vertical middle: 36 high at 30, 30 at 25.
    Label one;
    one.setFieldWidth(300);
    one.setShrinkToFit(true);
    one.setText(std::string(20, 'x'));
    one.setTextFormat(TextFormat{"Verdana", 30});
    EXPECT_DOUBLE_EQ(one.layout().lines.at(0).y, 3);
}

TEST(Labels, AlignmentWrapAndLineBreaks) {
    Label l;
    TextFormat f;
    f.size = 10;  // 6 per character
    f.align = rt::Align::Center;
    l.setDefaultTextFormat(f);
    l.setFieldWidth(60);  // ten characters
    l.setText("ab");
    EXPECT_DOUBLE_EQ(l.layout().lines.at(0).x, 24);

    l.setText("one two three four");
    EXPECT_EQ(l.layout().lines.size(), 1u);  // no wrap: one long line
    l.setWordWrap(true);
    std::vector<std::string> lines;
    for (const auto& line : l.layout().lines) lines.push_back(line.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"one two", "three four"}));

    l.setWordWrap(false);
    l.setText("a\nb");
    EXPECT_EQ(l.layout().lines.size(), 1u);  // single-line: the break shows as a blank
    EXPECT_EQ(l.layout().lines[0].text, "a b");
    l.setMultiline(true);
    EXPECT_EQ(l.layout().lines.size(), 2u);

    // With auto-size and wrap the width stays and the height follows the lines.
    l.setAutoSize(AutoSize::Left);
    l.setWordWrap(true);
    l.setText("one two three four");
    EXPECT_DOUBLE_EQ(l.width(), 60);
    EXPECT_DOUBLE_EQ(l.height(), 24);
}

TEST(Labels, ALabelOfAnotherEngineIsLaidOutAgain) {
    struct Wide : rt::DefaultTextEngine {
        rt::TextLayout layout(const std::string& s, const TextFormat& f, double w, bool wrap,
                              bool multi) const override {
            auto l = DefaultTextEngine::layout(s, f, w, wrap, multi);
            l.textWidth *= 2;
            return l;
        }
    } wide;
    Label l;
    l.setText("abc");
    double before = l.textWidth();
    rt::setTextEngine(&wide);
    EXPECT_DOUBLE_EQ(l.textWidth(), 2 * before);
    rt::setTextEngine(nullptr);
    EXPECT_DOUBLE_EQ(l.textWidth(), before);
}

TEST(UpperCase, FullMappingsOfTheInterfaceLanguages) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"Straße öffnen", "STRASSE ÖFFNEN"},
        {"grüße aus köln", "GRÜSSE AUS KÖLN"},
        {"Счётчик такси", "СЧЁТЧИК ТАКСИ"},
        {"élève à côté, garçon", "ÉLÈVE À CÔTÉ, GARÇON"},
        {"cœur ﬁn", "CŒUR FIN"},
        {"¿qué año?", "¿QUÉ AÑO?"},
        {"ΐ", "\u0399\u0308\u0301"},  // one letter becomes three code points
        {"already UPPER 123", "ALREADY UPPER 123"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::toUpperUnicode(c.in), c.out) << c.in;
    // Malformed input is kept visible rather than dropped.
    EXPECT_EQ(rt::toUpperUnicode("a\xff"
                                 "b"),
              "A\xEF\xBF\xBD"
              "B");
}

struct Field : ::testing::Test {
    support::VirtualTime vt;
    std::shared_ptr<rt::InputField> field = std::make_shared<rt::InputField>();
    int changes = 0;
    void SetUp() override {
        vt.stage.addChild(field);
        field->addEventListener(rt::ev::Change, [this](rt::Event&) { ++changes; });
        vt.stage.setFocus(field);
    }
};

TEST_F(Field, FilterAllowsOnlyTheListedCharacters) {
    struct Case {
        const char* restrict;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"", "a1.ü", "a1.ü"},       {"0-9", "1a2.3", "123"}, {"0-9.", "1a2.3", "12.3"},
        {"a-z^q", "quick", "uick"}, {"^0-9", "r2d2", "rd"},  {"\\-0-9", "-12", "-12"},
    };
    for (const auto& c : cases) {
        field->setText("");
        field->setRestrict(c.restrict);
        if (*c.restrict == '\0')
            field->insertText(c.typed);
        else
            for (char ch : std::string(c.typed)) field->insertText(std::string(1, ch));  // typed key by key
        EXPECT_EQ(field->text(), c.kept) << c.restrict;
    }
    field->setText("");
    field->setRestrict("0-9");
    changes = 0;
    EXPECT_FALSE(field->insertText("abc"));  // nothing allowed: no change
    EXPECT_FALSE(field->insertText("1a2"));  // a paste is taken whole or not at all
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(field->insertText("12\r\n"));  // only a clipboard's line end is left off
    EXPECT_EQ(field->text(), "12");
}

TEST_F(Field, TypingBackspaceAndPasteAtTheCaret) {
    field->setText("12");
    vt.stage.keyDown(rt::kLeftKey);
    vt.stage.keyDown('5', "5");
    EXPECT_EQ(field->text(), "152");
    vt.stage.paste("3\n4");  // a single line: the break is dropped
    EXPECT_EQ(field->text(), "15342");
    EXPECT_EQ(field->caret(), 4u);
    vt.stage.keyDown(rt::kBackspaceKey);
    vt.stage.keyDown(rt::kBackspaceKey);
    EXPECT_EQ(field->text(), "152");
    vt.stage.keyDown(rt::kHomeKey);
    EXPECT_FALSE(field->backspace());
    EXPECT_EQ(changes, 4);

    // Characters of more than one byte are edited whole.
    field->setText("Müller");
    field->setCaret(2);
    field->backspace();
    EXPECT_EQ(field->text(), "Mller");
    field->insertText("ö");
    EXPECT_EQ(field->text(), "Möller");
}

// A press puts the caret at the nearest character boundary, also where the text is
// centred or too long for the field (then the line moves to keep the caret in view).
TEST_F(Field, PressPlacesTheCaretAndDeleteTakesTheNextCharacter) {
    rt::TextFormat f;
    f.size = 10;  // 6 units a character with the default engine
    const struct {
        const char* name;
        rt::Align align;
        std::string text;
        double pressX;  // on the stage; the field is 200 wide, its text starts after 2
        std::size_t caret;
    } cases[] = {
        {"left, nearer to the left edge of c", rt::Align::Left, "abcdef", 2 + 13, 2},
        {"left, nearer to the right edge of c", rt::Align::Left, "abcdef", 2 + 17, 3},
        {"left, beyond the end", rt::Align::Left, "abcdef", 150, 6},
        {"centred", rt::Align::Center, "abc", 2 + 89 + 7, 1},
        {"centred, left of the text", rt::Align::Center, "abc", 10, 0},
        // 50 characters (300 wide) with the caret at the end: the last 196 units show.
        {"too long, at the right edge", rt::Align::Center, std::string(50, 'x'), 197, 50},
        {"too long, at the left edge", rt::Align::Center, std::string(50, 'x'), 2, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.align = c.align;
        field->setTextFormat(f);
        field->setText(c.text);
        vt.stage.pointerDown({c.pressX, 20});
        vt.stage.pointerUp({c.pressX, 20});
        EXPECT_TRUE(field->focused());
        EXPECT_EQ(field->caret(), c.caret);
    }
    // The line moves only as far as the caret needs: a second press at the same place
    // finds the same character.
    vt.stage.pointerDown({2, 20});
    vt.stage.pointerUp({2, 20});
    EXPECT_EQ(field->caret(), 17u);

    field->setText("Mü");
    field->setCaret(1);
    vt.stage.keyDown(rt::kDeleteKey);
    EXPECT_EQ(field->text(), "M");
    EXPECT_EQ(field->caret(), 1u);
    changes = 0;
    vt.stage.keyDown(rt::kDeleteKey);  // nothing after the caret
    EXPECT_EQ(field->text(), "M");
    EXPECT_EQ(changes, 0);
}

// Selecting with the keys, replacing, cutting and undoing, as in every desktop field.
TEST_F(Field, SelectionWithTheKeysIsReplacedCutAndUndone) {
    const int shiftLeft = -rt::kLeftKey, shiftRight = -rt::kRightKey, shiftHome = -rt::kHomeKey,
              shiftEnd = -rt::kEndKey;
    const struct {
        const char* name;
        std::size_t caret;      // in "Anna Berg" before the keys
        std::vector<int> keys;  // negative: with shift
        const char* selected;
        std::size_t caretAfter;
    } cases[] = {
        {"shift and right twice", 0, {shiftRight, shiftRight}, "An", 2},
        {"shift and left from the end", 9, {shiftLeft, shiftLeft, shiftLeft}, "erg", 6},
        {"back over the anchor", 2, {shiftRight, shiftLeft, shiftLeft}, "n", 1},
        {"shift and end", 5, {shiftEnd}, "Berg", 9},
        {"shift and home", 4, {shiftHome}, "Anna", 0},
        {"left ends a selection at its start", 2, {shiftRight, shiftRight, rt::kLeftKey}, "", 2},
        {"right ends it at its end", 4, {shiftLeft, shiftLeft, rt::kRightKey}, "", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field->setText("Anna Berg");
        field->setCaret(c.caret);
        for (int k : c.keys) vt.stage.keyDown(std::abs(k), {}, k < 0);
        EXPECT_EQ(field->selectedText(), c.selected);
        EXPECT_EQ(field->caret(), c.caretAfter);
    }

    field->setText("Anna Berg");
    changes = 0;
    field->setCaret(5);
    field->setCaret(9, true);
    vt.stage.keyDown('K', "K");  // typing replaces the selection
    vt.stage.keyDown('o', "o");
    EXPECT_EQ(field->text(), "Anna Ko");
    EXPECT_FALSE(field->hasSelection());
    EXPECT_TRUE(field->undo());  // the typed run is one edit
    EXPECT_EQ(field->text(), "Anna Berg");
    EXPECT_EQ(field->selectedText(), "Berg");  // and the selection comes back

    vt.stage.keyDown(rt::kBackspaceKey);  // deletes the selection alone
    EXPECT_EQ(field->text(), "Anna ");
    field->selectAll();
    vt.stage.paste("Ute");
    EXPECT_EQ(field->text(), "Ute");
    field->selectAll();
    EXPECT_EQ(field->cut(), "Ute");
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(field->cut(), "");  // nothing selected: nothing taken
    EXPECT_EQ(changes, 6);        // undo is a change too
    while (field->undo()) {}
    EXPECT_EQ(field->text(), "Anna Berg");
    field->setText("Neu");  // the owner's text is where undo stops
    EXPECT_FALSE(field->undo());
    EXPECT_EQ(field->text(), "Neu");
}

// A drag over the text selects from the press to the pointer; a double press selects
// the word, the blanks or the punctuation it lands on, in any script.
TEST_F(Field, PointerSelectsAndADoublePressTakesTheWord) {
    rt::TextFormat f;
    f.size = 10;  // 6 units a character with the default engine; the text starts at 2
    field->setTextFormat(f);
    field->setText("Anna Berg");
    vt.stage.pointerDown({2 + 6, 20});
    vt.stage.pointerMove({2 + 36, 20});
    vt.stage.pointerUp({2 + 36, 20});
    EXPECT_EQ(field->selectedText(), "nna B");
    vt.stage.pointerMove({2 + 50, 20});  // released: moving selects no more
    EXPECT_EQ(field->selectedText(), "nna B");

    const struct {
        const char* text;
        double x;
        const char* word;
    } cases[] = {
        {"Anna Berg", 2 + 8, "Anna"},
        {"Anna Berg", 2 + 50, "Berg"},
        {"Anna Berg", 2 + 150, "Berg"},  // beyond the end: the last word
        {"12.50 Euro", 2 + 3, "12"},
        {"a  b", 2 + 8, "  "},
        {"Москва, Тверская", 2 + 20, "Москва"},
    };
    for (const auto& c : cases) {
        field->setText(c.text);
        vt.stage.pointerDown({c.x, 20});
        vt.stage.pointerUp({c.x, 20});
        vt.stage.pointerDown({c.x, 20}, 2);
        vt.stage.pointerMove({c.x + 1, 20});  // a tremble of the hand keeps the word
        vt.stage.pointerUp({c.x, 20});
        EXPECT_EQ(field->selectedText(), c.word) << c.text;
    }
}

}  // namespace
