// Labels, text buttons, the dialog button, the line and the pointer tint.
#include <gtest/gtest.h>

#include <functional>

#include "support/Fakes.hpp"
#include "Items/Navibutton_Neu.hpp"
#include "MyGraphics/MyButtonbar.hpp"
#include "MyGraphics/MyLargeButton.hpp"
#include "MyGraphics/MyLine.hpp"
#include "MyGraphics/MyMediumButton.hpp"
#include "MyGraphics/MySmallButton.hpp"
#include "support/TreeHelpers.hpp"
#include "support/VirtualTime.hpp"
#include "assets/Assets.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "myFields/MyTextfield.hpp"

namespace {

// Puts the controls on a stage with virtual time, so presses, fades and sizes can be checked
// without a window or real waiting. A typical test adds a control to the stage, sends pointer
// events at its coordinates and reads back clicks, bounds or tints. `vt` must stay declared before
// `fakes`, which is given its stage. The background picture is set to 300 by 90, and the expected
// sizes and centres of the dialog button follow from that.
struct Controls : ::testing::Test {
    support::VirtualTime vt;
    support::FakePlatform fakes{&vt.stage};
    Controls() { fakes.images.setSize(Assets::ButtonBg, 300, 90); }
    // A press and release at the same point of the stage, which a button under it takes as a
    // click.
    void tap(rt::Point p) {
        vt.stage.pointerDown(p);
        vt.stage.pointerUp(p);
    }
};

// The label remembers the styles set on it, but new text is first shown in the initial style. The
// next style setter applies the remembered values together: size 60 is set, new text shows 30, and
// setting just the colour brings 60 back.
TEST_F(Controls, LabelStyleAppliesToTheTextShownWhenTheStyleIsSet) {
    MyTextfield tf;
    EXPECT_EQ(tf.fieldHeight(), 30);

    tf.setText("first");
    tf.set_fontsize(60);
    EXPECT_EQ(tf.textFormat().size, 60);
    // The height of the field follows the font size, from 30 to 60.
    EXPECT_EQ(tf.fieldHeight(), 60);

    // New text falls back to the initial style until a style property is set again.
    tf.setText("second");
    EXPECT_EQ(tf.textFormat().size, 30);
    EXPECT_EQ(tf.textFormat().color, AppVars::white);
    EXPECT_FALSE(tf.textFormat().bold);

    tf.set_fontcolor(AppVars::red);
    EXPECT_EQ(tf.textFormat().size, 60);
    EXPECT_EQ(tf.textFormat().color, AppVars::red);
    EXPECT_EQ(tf.textFormat().font, "Verdana");
}

// Unlike size and colour, the alignment is not reset by new text.
TEST_F(Controls, LabelAlignmentSurvivesNewText) {
    MyTextfield tf;
    tf.setAlign(rt::Align::Center);
    tf.setText("centred");
    EXPECT_EQ(tf.textFormat().align, rt::Align::Center);
}

struct ButtonCase {
    const char* name;
    // A function and not a finished button, so each row gets a fresh one inside the loop.
    std::function<std::shared_ptr<MyTextButton>()> make;
    double width;
};

TEST_F(Controls, TextButtonsTakePressesOnTheirLabelAndWholePanel) {
    const ButtonCase cases[] = {
        {"small", [] { return std::make_shared<MySmallButton>(); }, 160},
        {"medium", [] { return std::make_shared<MyMediumButton>(); }, 240},
        {"large", [] { return std::make_shared<MyLargeButton>(); }, 480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto button = c.make();
        // At x 0 and y 300, the panel's far corner is easy to work out: for the small button the
        // second press below lands on (159, 349), the last point inside 160 by 50.
        button->setPosition(0, 300);
        vt.stage.addChild(button);
        int clicks = 0;
        button->addEventListener(rt::ev::Click, [&](rt::Event&) { ++clicks; });

        EXPECT_EQ(button->label->text(), "Test");
        EXPECT_DOUBLE_EQ(button->width(), c.width);
        EXPECT_DOUBLE_EQ(button->height(), 50);

        // The first press hits the text, the second the corner of the panel far from it. Both must
        // reach the button's own listener.
        tap(support::centreOf(*button->label));
        tap({c.width - 1, 300 + 49});
        EXPECT_EQ(clicks, 2);
        // Otherwise the next button would lie on top of this one at the same place.
        button->removeFromParent();
    }
}

TEST_F(Controls, SmallButtonReadsBackItsTextAndColoursIt) {
    MySmallButton b;
    b.set_text("break");
    b.set_text_color(AppVars::green);
    EXPECT_EQ(b.text(), "break");
    // The colour is set after the text, since new text would put the initial colour back.
    EXPECT_EQ(b.label->textFormat().color, AppVars::green);
    EXPECT_EQ(b.label->textFormat().size, 30);
}

TEST_F(Controls, LineKeepsTheLengthItHadWhenFirstShown) {
    auto line = std::make_shared<MyLine>();
    line->to_x = 200;  // before it is shown: counts
    vt.stage.addChild(line);
    line->to_x = 400;                            // after: does not
    EXPECT_NEAR(line->localBounds().w, 200, 1);  // plus the stroke

    line->removeFromParent();
    vt.stage.addChild(line);
    // Showing the line a second time does not draw it anew: `to_x` is 400 by now, but the length
    // stays 200.
    EXPECT_NEAR(line->localBounds().w, 200, 1);
}

// The position means the centre of the background, not its top left corner. At scale 0.5 the
// picture of 300 by 90 measures 150 by 45, so it reaches from x 45 to 195 around 120.
TEST_F(Controls, DialogButtonIsPlacedByItsCentre) {
    auto b = std::make_shared<Navibutton_Neu>();
    b->setScale(0.5);
    b->setPosition(120, 670);
    vt.stage.addChild(b);
    const rt::Rect r = b->bg->boundsIn(nullptr);
    EXPECT_DOUBLE_EQ(r.x + r.w / 2, 120);
    EXPECT_DOUBLE_EQ(r.y + r.h / 2, 670);
    EXPECT_DOUBLE_EQ(r.w, 150);

    EXPECT_EQ(b->text(), "Test");
    b->set_text("ok");
    EXPECT_EQ(b->text(), "ok");
    auto label = support::findLabel(*b, "ok");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->textFormat().size, 50);
    int clicks = 0;
    b->addEventListener(rt::ev::Click, [&](rt::Event&) { ++clicks; });
    tap(support::centreOf(*label));  // the label lets the press through to the button
    EXPECT_EQ(clicks, 1);
}

// The pointer tints a button's background 50 % towards yellow over 0.3 s and takes
// the tint away again over 0.3 s when it leaves.
TEST_F(Controls, PointerTintsTheBackgroundOfEveryButtonKind) {
    struct Case {
        const char* name;
        std::shared_ptr<rt::DisplayObject> button;
        // The tint is read from the background and not from the button, as that is the part being
        // coloured.
        std::shared_ptr<rt::DisplayObject> background;
    };
    auto text = std::make_shared<MyMediumButton>();
    auto dialog = std::make_shared<Navibutton_Neu>();
    const Case cases[] = {
        {"text button", text, text->childAt(0)},
        {"dialog button", dialog, dialog->bg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.button->setPosition(200, 400);
        vt.stage.addChild(c.button);
        vt.stage.pointerMove(support::centreOf(*c.button));
        vt.advance(150);
        // Halfway through the fade the amount just has to lie between the ends. The wide limits
        // leave the exact easing curve open.
        EXPECT_GT(c.background->tint().amount, 0.05);
        EXPECT_LT(c.background->tint().amount, 0.45);
        vt.advance(150);
        EXPECT_EQ(c.background->tint().color, AppVars::yellow);
        EXPECT_DOUBLE_EQ(c.background->tint().amount, 0.5);

        // The stage corner lies outside both buttons, so this counts as the pointer leaving.
        vt.stage.pointerMove({0, 0});
        vt.advance(300);
        EXPECT_DOUBLE_EQ(c.background->tint().amount, 0);
        c.button->removeFromParent();
    }
}

TEST_F(Controls, RemoveRolloverKeepsTheOwnersTint) {
    auto b = std::make_shared<Navibutton_Neu>();
    b->setPosition(240, 400);
    vt.stage.addChild(b);
    // Has to come before the owner's tint, so that no pointer effect is left to overwrite it.
    b->removeRollover();
    b->bg->setTint({AppVars::green, 0.5});
    vt.stage.pointerMove({240, 400});
    // Longer than the 0.3 s of the fade, so a tint from the pointer would have shown in full by
    // now.
    vt.advance(400);
    vt.stage.pointerMove({0, 0});
    vt.advance(400);
    EXPECT_EQ(b->bg->tint().color, AppVars::green);
    EXPECT_DOUBLE_EQ(b->bg->tint().amount, 0.5);
}

}  // namespace

namespace {

// A bar lays its buttons side by side from the left and sends the pressed one's event.
TEST_F(Controls, ButtonbarSendsTheEventOfThePressedButton) {
    struct Case {
        const char* name;
        MyButtonbar::Size size;
        double width;
        std::vector<MyButtonbar::Entry> entries;
    };
    const Case cases[] = {
        {"three small", MyButtonbar::Size::Small, 160, {{"A", "on_A_Click"}, {"B", "on_B_Click"}, {"C", "on_C_Click"}}},
        {"two medium", MyButtonbar::Size::Medium, 240, {{"A", "on_A_Click"}, {"B", "on_B_Click"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bar = std::make_shared<MyButtonbar>(c.size, MyButtonbar::kBottom, c.entries);
        vt.stage.addChild(bar);
        std::vector<std::string> heard;
        // Declared after `heard`, so it is destroyed first and the listeners' target outlives it.
        rt::Subscriptions subs;
        for (const auto& e : c.entries)
            subs += bar->addEventListener(e.event, [&heard, name = e.event](rt::Event&) { heard.push_back(name); });
        ASSERT_EQ(bar->count(), c.entries.size());
        EXPECT_EQ(bar->y(), 680);
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            // Small buttons start at 0, 160 and 320, medium ones at 0 and 240; both bars fill a
            // width of 480.
            EXPECT_EQ(bar->button(i)->x(), c.width * static_cast<double>(i));
            EXPECT_EQ(bar->button(i)->text(), c.entries[i].text);
            // Looking a button up by its event and by its index must lead to the same object; an
            // unknown event gives null.
            EXPECT_EQ(bar->button(c.entries[i].event), bar->button(i));
        }
        EXPECT_EQ(bar->button("on_None_Click"), nullptr);
        // The last button is pressed before the first, once on its label and once on its panel.
        // The events must follow the order of the presses, so three buttons give C and then A.
        ASSERT_TRUE(support::click(vt.stage, *bar->button(c.entries.size() - 1)->label));
        ASSERT_TRUE(support::click(vt.stage, *bar->button(0)));
        EXPECT_EQ(heard, (std::vector<std::string>{c.entries.back().event, c.entries.front().event}));
        bar->set_label_size(25);
        EXPECT_EQ(bar->button(0)->label->fontsize(), 25);
        bar->removeFromParent();
    }
}

}  // namespace
