// How window input reaches the stage: keys to key codes, window points to canvas points.
#include <gtest/gtest.h>

#include "platform/qt/window/KeyMap.hpp"
#include "platform/qt/window/Letterbox.hpp"
#include "runtime/Event.hpp"

TEST(KeyMap, BackKeysAndOthers) {
    struct Case {
        int qtKey;
        std::optional<int> code;
    } cases[] = {
        {Qt::Key_Escape, rt::kBackKey},
        {Qt::Key_Back, rt::kBackKey},
        {Qt::Key_PageUp, std::nullopt},  // shares the back key's number in Qt
        {Qt::Key_A, int(Qt::Key_A)},
        {Qt::Key_Return, int(Qt::Key_Return)},
        // the editing keys of an input field reach it as the stage's own codes
        {Qt::Key_Backspace, rt::kBackspaceKey},
        {Qt::Key_Delete, rt::kDeleteKey},
        {Qt::Key_Left, rt::kLeftKey},
        {Qt::Key_Right, rt::kRightKey},
        {Qt::Key_Home, rt::kHomeKey},
        {Qt::Key_End, rt::kEndKey},
        {Qt::Key_unknown, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(stageKeyCode(c.qtKey), c.code) << "Qt key " << c.qtKey;
}

TEST(KeyMap, OnlyPrintableTextIsTyped) {
    struct Case {
        QString text;
        std::string typed;
    } cases[] = {
        {"a", "a"},
        {QString::fromUtf8("ü"), "ü"},
        {QString::fromUtf8("😀"), "😀"},  // a surrogate pair
        {"\r", ""},
        {"\b", ""},
        {"\x1b", ""},
        {"\t", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(typedText(c.text), c.typed) << c.text.toStdString();
}

TEST(Letterbox, FitsAndCentres) {
    struct Case {
        QSizeF window;
        double scale;
        QRectF area;
    } cases[] = {
        {{480, 800}, 1, {0, 0, 480, 800}},    {{960, 800}, 1, {240, 0, 480, 800}},  // bars left and right
        {{480, 1000}, 1, {0, 100, 480, 800}},                                       // bars above and below
        {{240, 400}, 0.5, {0, 0, 240, 400}},  {{1024, 900}, 1.125, {242, 0, 540, 900}},
    };
    for (const Case& c : cases) {
        Letterbox lb(c.window, {480, 800});
        EXPECT_DOUBLE_EQ(lb.scale(), c.scale);
        EXPECT_EQ(lb.stageArea(), c.area);
    }
}

TEST(Letterbox, WindowPointsMapToCanvasAndBack) {
    Letterbox lb({1024, 900}, {480, 800});
    struct Case {
        QPointF window;
        double x, y;
    } cases[] = {
        {{242, 0}, 0, 0},
        {{782, 900}, 480, 800},
        {{512, 450}, 240, 400},
        {{100, 450}, (100 - 242) / 1.125, 400},  // on the left bar: outside the canvas
    };
    for (const Case& c : cases) {
        rt::Point p = lb.toStage(c.window);
        EXPECT_NEAR(p.x, c.x, 1e-9);
        EXPECT_NEAR(p.y, c.y, 1e-9);
        QPointF back = lb.toWindow().map(QPointF(p.x, p.y));
        EXPECT_NEAR(back.x(), c.window.x(), 1e-9);
        EXPECT_NEAR(back.y(), c.window.y(), 1e-9);
    }
}

TEST(Letterbox, EmptyWindowKeepsAUsableMapping) {
    Letterbox lb({0, 0}, {480, 800});
    EXPECT_EQ(lb.scale(), 1);
    rt::Point p = lb.toStage({10, 20});
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 20);
}
