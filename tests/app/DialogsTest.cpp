// The three dialogs: contents, the one answer, the slide out and removal, modality.
#include <gtest/gtest.h>

#include <functional>

#include "Items/Alerts/Alert_OK.hpp"
#include "Items/Alerts/Alert_Policy.hpp"
#include "Items/Alerts/Alert_Yes.hpp"
#include "Items/Navibutton_Neu.hpp"
#include "MyGraphics/MySmallButton.hpp"
#include "Sprache/Lang.hpp"
#include "assets/Assets.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "myFields/MyTextfield.hpp"
#include "support/Fakes.hpp"
#include "support/TreeHelpers.hpp"
#include "support/VirtualTime.hpp"

namespace {

// Shows the dialogs on a stage with virtual time and follows them from their contents to the
// answer and the removal. A test sets header and message, adds the dialog to the stage, which
// builds the contents and starts the slide, and lets 500 ms pass before it presses a button. The
// events land in one list, so their order can be checked. The background picture has a set size
// because the places of the buttons are measured on it.
struct Dialogs : ::testing::Test {
    support::VirtualTime vt;
    support::FakePlatform fakes{&vt.stage};
    Dialogs() {
        fakes.images.setSize(Assets::ButtonBg, 300, 90);
        Lang::setenglish();
    }
    // The language is shared by the whole program, so it is put back for the tests that follow.
    ~Dialogs() override { Lang::resetForTest(); }

    // Records every event a dialog sends, in order.
    std::vector<std::string> events;
    // Must be called before the events of interest are sent. The listeners write into the fixture,
    // which therefore has to outlive the dialog.
    void watch(rt::EventDispatcher& d) {
        for (const char* e :
             {"on_OK_Click", "on_YES_Click", "on_NO_Click", "on_More_Info_Click", "on_Removed_Complete"})
            d.addEventListener(e, [this](rt::Event& ev) { events.push_back(ev.type); });
    }
    // Finds a button by its exact text, case included, and gives null if the dialog has none.
    std::shared_ptr<Navibutton_Neu> button(const rt::DisplayObject& d, const std::string& label) {
        for (auto& b : support::findAll<Navibutton_Neu>(d))
            if (b->text() == label) return b;
        return nullptr;
    }
    void tap(rt::Point p) {
        vt.stage.pointerDown(p);
        vt.stage.pointerUp(p);
    }
};

// Header and message are shown in capitals, Cyrillic letters included, and a missing header
// becomes "INFO". The privacy dialog differs in its message, which keeps its case and is set in
// size 25 instead of 40.
TEST_F(Dialogs, ContentsComeFromHeaderAndMessageWhenShown) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Alert_Base>()> make;
        const char* header;  // nullptr: the owner sets none
        const char* message;
        const char* shownHeader;
        const char* shownMessage;
        int messageSize;
    };
    const Case cases[] = {
        {"only a message", [] { return std::make_shared<Alert_OK>(); }, nullptr, "no fix", "INFO", "NO FIX", 40},
        {"header in mixed case", [] { return std::make_shared<Alert_OK>(); }, "Info", "x", "INFO", "X", 40},
        {"line breaks kept", [] { return std::make_shared<Alert_Yes>(); }, "End?", "Do you\n\nreally?", "END?",
         "DO YOU\n\nREALLY?", 40},
        {"cyrillic", [] { return std::make_shared<Alert_Yes>(); }, "Конец?", "выйти", "КОНЕЦ?", "ВЫЙТИ", 40},
        {"privacy keeps its case", [] { return std::make_shared<Alert_Policy>(); }, nullptr, "We use Analytics.",
         "INFO", "We use Analytics.", 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = c.make();
        // Left alone when the row has no header, so that the dialog's own default is what gets
        // tested.
        if (c.header) d->header = c.header;
        d->message = c.message;
        vt.stage.addChild(d);
        d->message = "changed later";  // too late: the contents are built

        EXPECT_EQ(d->headerLabel()->text(), c.shownHeader);
        EXPECT_EQ(d->headerLabel()->textFormat().color, AppVars::red);
        EXPECT_EQ(d->headerLabel()->textFormat().size, 60);
        EXPECT_EQ(d->messageLabel()->text(), c.shownMessage);
        EXPECT_EQ(d->messageLabel()->textFormat().size, c.messageSize);
        EXPECT_EQ(d->messageLabel()->textFormat().color, AppVars::white);
        d->removeFromParent();
    }
}

TEST_F(Dialogs, MultiLineMessageShowsOneLinePerBreak) {
    auto d = std::make_shared<Alert_OK>();
    d->message = "delete\nall\nroutes ?";
    vt.stage.addChild(d);
    ASSERT_EQ(d->messageLabel()->layout().lines.size(), 3u);
    // The last line is checked for its text as well: the breaks survive the change to capitals,
    // and none of the lines is wrapped or joined.
    EXPECT_EQ(d->messageLabel()->layout().lines[2].text, "ROUTES ?");
}

TEST_F(Dialogs, ButtonsLabelsAndPlaces) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Alert_Base>()> make;
        // The centres are stage coordinates after the slide. At scale 0.5 a background is 150
        // wide, so the pair at 120 and 350 covers 45 to 195 and 275 to 425 and leaves a gap
        // between.
        std::vector<std::tuple<std::string, double, double, double>> buttons;  // label, scale, centre
    };
    const Case cases[] = {
        {"ok", [] { return std::make_shared<Alert_OK>(); }, {{"ok", 1, 240, 650}}},
        {"yes/no", [] { return std::make_shared<Alert_Yes>(); }, {{"yes", 0.5, 120, 670}, {"no", 0.5, 350, 670}}},
        {"privacy",
         [] { return std::make_shared<Alert_Policy>(); },
         {{"more Info", 0.5, 120, 670}, {"ok", 0.5, 350, 670}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = c.make();
        d->message = "m";
        vt.stage.addChild(d);
        // The slide has to be over first, as until then the buttons are still lower down than
        // their final places.
        vt.advance(500);
        // Finding each expected label would not reveal a surplus button; the count does.
        EXPECT_EQ(support::findAll<Navibutton_Neu>(*d).size(), c.buttons.size());
        for (const auto& [label, scale, cx, cy] : c.buttons) {
            auto b = button(*d, label);
            ASSERT_TRUE(b) << label;
            EXPECT_DOUBLE_EQ(b->scaleX(), scale);
            EXPECT_EQ(support::centreOf(*b->bg).x, cx);
            EXPECT_EQ(support::centreOf(*b->bg).y, cy);
        }
        d->removeFromParent();
    }
}

TEST_F(Dialogs, SlidesUpFromBelowOverHalfASecond) {
    auto d = std::make_shared<Alert_OK>();
    d->message = "m";
    vt.stage.addChild(d);
    // The dialog starts 800 below its final place as soon as it is added, before time has passed.
    EXPECT_EQ(d->y(), 800);
    vt.advance(250);
    // Just between the ends, so the test does not depend on the easing curve.
    EXPECT_GT(d->y(), 0);
    EXPECT_LT(d->y(), 800);
    vt.advance(250);
    EXPECT_EQ(d->y(), 0);
}

TEST_F(Dialogs, OnlyTheFirstPressCountsAndTheDialogLeavesHalfASecondLater) {
    auto d = std::make_shared<Alert_Yes>();
    d->message = "Delete?";
    watch(*d);
    int deleted = 0;
    // Stands for an owner that deletes something on "yes", where a second event would do harm.
    d->addEventListener("on_YES_Click", [&](rt::Event&) { ++deleted; });
    vt.stage.addChild(d);
    vt.advance(500);

    auto yes = button(*d, "yes");
    auto no = button(*d, "no");
    ASSERT_TRUE(support::click(vt.stage, *yes->bg));
    vt.advance(100);
    // The results of these two clicks are not checked, as it does not matter whether the presses
    // land; what counts is that they cause no further event.
    support::click(vt.stage, *yes->bg);  // a quick second press during the slide
    support::click(vt.stage, *no->bg);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(events, std::vector<std::string>{"on_YES_Click"});

    // With the 100 ms above, this is 490 ms after the press, and the dialog is still on the stage.
    // Ten more complete the half second.
    vt.advance(390);
    EXPECT_TRUE(d->parent());
    vt.advance(10);
    EXPECT_FALSE(d->parent());
    // The removal is announced after the answer, so an owner can act on the answer first and tidy
    // up on the second event.
    EXPECT_EQ(events, (std::vector<std::string>{"on_YES_Click", "on_Removed_Complete"}));
}

TEST_F(Dialogs, EachButtonSendsItsOwnEvent) {
    struct Case {
        std::function<std::shared_ptr<Alert_Base>()> make;
        const char* label;
        const char* event;
    };
    const Case cases[] = {
        {[] { return std::make_shared<Alert_OK>(); }, "ok", "on_OK_Click"},
        {[] { return std::make_shared<Alert_Yes>(); }, "yes", "on_YES_Click"},
        {[] { return std::make_shared<Alert_Yes>(); }, "no", "on_NO_Click"},
        {[] { return std::make_shared<Alert_Policy>(); }, "ok", "on_OK_Click"},
        {[] { return std::make_shared<Alert_Policy>(); }, "more Info", "on_More_Info_Click"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        // The list belongs to the fixture and would still hold the events of the previous row.
        events.clear();
        auto d = c.make();
        d->message = "m";
        watch(*d);
        vt.stage.addChild(d);
        vt.advance(500);
        ASSERT_TRUE(support::click(vt.stage, *button(*d, c.label)->bg));
        vt.advance(500);
        // The exact list shows that a button does not also send the event of its neighbour.
        EXPECT_EQ(events, (std::vector<std::string>{c.event, "on_Removed_Complete"}));
    }
}

TEST_F(Dialogs, PressesOutsideTheButtonsReachNothing) {
    auto beneath = std::make_shared<MySmallButton>();
    // The button covers x 160 to 320 and y 380 to 430, so the first point pressed below, (240,
    // 400), would hit it if the dialog let presses through.
    beneath->setPosition(160, 380);
    vt.stage.addChild(beneath);
    int beneathClicks = 0;
    beneath->addEventListener(rt::ev::Click, [&](rt::Event&) { ++beneathClicks; });

    auto d = std::make_shared<Alert_Yes>();
    d->message = "m";
    watch(*d);
    vt.stage.addChild(d);
    vt.advance(500);
    // One point over the covered button, two near opposite corners of the stage and one higher up:
    // the dialog blocks the whole area, not just its visible parts.
    for (rt::Point p : {rt::Point{240, 400}, rt::Point{5, 5}, rt::Point{475, 795}, rt::Point{240, 180}}) tap(p);
    EXPECT_EQ(beneathClicks, 0);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(d->parent());
}

// The lower dialog stays on the stage while the upper one is open, but its buttons cannot be
// reached. Once the upper one has been answered and has slid out, the lower one takes its answer
// as usual.
TEST_F(Dialogs, OnlyTheTopmostOfStackedDialogsCanBeAnswered) {
    auto lower = std::make_shared<Alert_Yes>();
    auto upper = std::make_shared<Alert_Yes>();
    lower->message = upper->message = "m";
    int lowerYes = 0, upperYes = 0;
    lower->addEventListener("on_YES_Click", [&](rt::Event&) { ++lowerYes; });
    upper->addEventListener("on_YES_Click", [&](rt::Event&) { ++upperYes; });
    vt.stage.addChild(lower);
    vt.advance(500);
    vt.stage.addChild(upper);
    vt.advance(500);

    EXPECT_FALSE(support::reachable(vt.stage, *button(*lower, "yes")->bg));
    ASSERT_TRUE(support::click(vt.stage, *button(*upper, "yes")->bg));
    // The upper dialog covers the lower one until its slide out has ended, so the wait is needed
    // before the next press.
    vt.advance(500);
    ASSERT_TRUE(support::click(vt.stage, *button(*lower, "yes")->bg));
    EXPECT_EQ(upperYes, 1);
    EXPECT_EQ(lowerYes, 1);
}

// The "yes" background swings between no tint and 50 % yellow, 800 ms up and 800 ms down; the "no"
// background stays plain. A visit of the pointer ends this for good.
TEST_F(Dialogs, DefaultButtonPulsesUntilThePointerTintTakesOver) {
    auto d = std::make_shared<Alert_Yes>();
    d->message = "m";
    vt.stage.addChild(d);
    auto yesBg = button(*d, "yes")->bg;
    auto noBg = button(*d, "no")->bg;

    vt.advance(800);
    EXPECT_EQ(yesBg->tint().color, AppVars::yellow);
    EXPECT_NEAR(yesBg->tint().amount, 0.5, 1e-9);
    vt.advance(800);
    EXPECT_NEAR(yesBg->tint().amount, 0, 1e-9);
    // A quarter into the second swing, which shows that the pulse repeats instead of stopping
    // after one round.
    vt.advance(400);
    EXPECT_GT(yesBg->tint().amount, 0.1);
    EXPECT_DOUBLE_EQ(noBg->tint().amount, 0);

    // Pointer over and off again: the tint goes and the pulse does not come back.
    vt.stage.pointerMove(support::centreOf(*yesBg));
    // Lets the pointer's own fade of 0.3 s finish before the pointer leaves again.
    vt.advance(300);
    vt.stage.pointerMove({5, 5});
    vt.advance(300);
    // Ten steps of 200 ms make 2000 ms, more than a full swing of 1600 ms, so a pulse that had
    // started again would show in at least one step.
    for (int i = 0; i < 10; ++i) {
        vt.advance(200);
        EXPECT_DOUBLE_EQ(yesBg->tint().amount, 0);
    }
}

TEST_F(Dialogs, LeavingTheDisplayForAnyReasonIsAnnounced) {
    auto d = std::make_shared<Alert_OK>();
    d->message = "m";
    watch(*d);
    vt.stage.addChild(d);
    // Still in the middle of the slide in, so the announcement does not depend on the dialog
    // having arrived or been answered.
    vt.advance(200);
    d->removeFromParent();  // the owner takes it away unanswered
    EXPECT_EQ(events, std::vector<std::string>{"on_Removed_Complete"});
}

}  // namespace
