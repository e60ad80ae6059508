// The reminder settings dialog: its buttons, the marks of the current choice (stored
// values on opening, presses afterwards, 0.3 s each), settings changed at once, OK that
// saves before it answers and closes.
#include <gtest/gtest.h>

#include "Items/Alerts/Alert_Noti.hpp"
#include "Items/Navibutton_Neu.hpp"
#include "Sprache/Lang.hpp"
#include "assets/Assets.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "myFields/MyTextfield.hpp"
#include "support/Fakes.hpp"
#include "support/TreeHelpers.hpp"
#include "support/VirtualTime.hpp"

namespace {

// Member order matters: fakes is built on the address of vt.stage, so vt has to come first, and
// destruction runs the other way round, with the dialog going before the fakes and the stage.
// AppVars and Lang are static and outlive a test, so both ends of the fixture reset AppVars and
// the destructor puts the language back.
struct NotiDialog : ::testing::Test {
    support::VirtualTime vt;
    support::FakePlatform fakes{&vt.stage};
    std::shared_ptr<Alert_Noti> dialog;

    NotiDialog() {
        AppVars::resetForTest();
        fakes.images.setSize(Assets::ButtonBg, 300, 90);
        // marks(), fullyMarkedOrClear() and the presses find buttons by their English labels, so a
        // test that switches the language has to look its buttons up by the Lang values instead.
        Lang::setenglish();
    }
    ~NotiDialog() override {
        Lang::resetForTest();
        AppVars::resetForTest();
    }
    void open() {
        dialog = std::make_shared<Alert_Noti>();
        vt.stage.addChild(dialog);
    }
    // Compares the whole label in the language the dialog was opened in; null when no button
    // carries it.
    std::shared_ptr<Navibutton_Neu> button(const std::string& label) const {
        for (auto& b : support::findAll<Navibutton_Neu>(*dialog))
            if (b->text() == label) return b;
        return nullptr;
    }
    void press(const std::string& label) { ASSERT_TRUE(support::click(vt.stage, *button(label)->bg)) << label; }
    // The mark of each choice button: its colour, or 0 when it has none.
    std::vector<rt::Color> marks() const {
        std::vector<rt::Color> out;
        for (const char* label : {"Positions", "Routes", "ON", "OFF"}) {
            const rt::Tint t = button(label)->bg->tint();
            // A mark that is still fading counts with its colour, because an amount just above 0
            // is enough. Tests therefore let the 300 ms pass before they compare marks().
            out.push_back(t.amount > 0 ? t.color : 0);
        }
        return out;
    }
    // True only when no mark is under way: each amount is exactly 0 or exactly kMarkAmount. The
    // comparison is exact on purpose, so a mark that stops just short of its end value fails.
    bool fullyMarkedOrClear() const {
        for (const char* label : {"Positions", "Routes", "ON", "OFF"}) {
            const double a = button(label)->bg->tint().amount;
            if (a != 0 && a != Alert_Noti::kMarkAmount) return false;
        }
        return true;
    }
};

// Green marks a chosen Positions, Routes or ON; red marks a chosen OFF.
constexpr rt::Color kGreen = 0x00FF00, kRed = 0xFF0000;

TEST_F(NotiDialog, FixedHeaderNoMessageAndTheButtonsInTheirPlaces) {
    // Overrides the English of the constructor before the dialog is built. The header is expected
    // in its fixed wording all the same, while the button labels follow the language.
    Lang::setgerman();
    open();
    EXPECT_EQ(dialog->headerLabel()->text(), "NOTIFICATION");
    EXPECT_EQ(dialog->messageLabel()->text(), "");
    vt.advance(500);
    // Filled after setgerman(), so the labels are the German ones. The upper two buttons sit 120
    // to the left and right of the middle line x = 240, the others on it.
    const struct {
        std::string label;
        double scale, cx, cy;
    } buttons[] = {
        {Lang::positions, 0.5, 120, 300}, {Lang::routes, 0.5, 360, 300}, {Lang::on, 0.7, 240, 400},
        {Lang::off, 0.7, 240, 500},       {Lang::ok, 1, 240, 650},
    };
    // The exact count also catches a button that is added without a row in the table.
    EXPECT_EQ(support::findAll<Navibutton_Neu>(*dialog).size(), 5u);
    for (const auto& b : buttons) {
        auto found = button(b.label);
        ASSERT_TRUE(found) << b.label;
        EXPECT_DOUBLE_EQ(found->scaleX(), b.scale);
        EXPECT_EQ(support::centreOf(*found->bg).x, b.cx);
        EXPECT_EQ(support::centreOf(*found->bg).y, b.cy);
    }
}

TEST_F(NotiDialog, OpeningMarksTheStoredValues) {
    const struct {
        bool route;
        const char* interval;
        std::vector<rt::Color> marks;  // positions, routes, ON, OFF
    } cases[] = {
        {true, "off", {0, kGreen, 0, kRed}},
        {false, "weekly", {kGreen, 0, kGreen, 0}},
        {true, "daily", {0, kGreen, 0, 0}},  // neither ON nor OFF
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        AppVars::notification_route = c.route;
        AppVars::notification_intervall = c.interval;
        open();
        // Half of the 0.3 s: the mark has to be visible already but not yet at its end value. The
        // second 150 ms complete it, and only then are the colours compared.
        vt.advance(150);
        EXPECT_GT(button(c.route ? "Routes" : "Positions")->bg->tint().amount, 0.05) << "on its way";
        EXPECT_FALSE(fullyMarkedOrClear()) << "the marks move over 0.3 s";
        vt.advance(150);
        EXPECT_EQ(marks(), c.marks);
        EXPECT_TRUE(fullyMarkedOrClear());
        EXPECT_EQ(AppVars::notification_intervall, c.interval) << "opening changes no setting";
        // Takes this case's dialog off the stage, since open() only replaces the pointer and would
        // leave the old one under the next.
        dialog->removeFromParent();
    }
}

TEST_F(NotiDialog, PressesChangeTheSettingsAtOnceAndMoveTheMarks) {
    open();
    vt.advance(500);
    press("Positions");
    // Follows with no time in between, so the mark of Positions is still on its way when the
    // choice changes. The last press has to win, and Positions has to end without a mark.
    press("Routes");
    EXPECT_TRUE(AppVars::notification_route);
    press("OFF");
    EXPECT_EQ(AppVars::notification_intervall, "off");
    vt.advance(300);
    EXPECT_EQ(marks(), (std::vector<rt::Color>{0, kGreen, 0, kRed}));

    press("ON");
    press("ON");  // already marked: stays so
    EXPECT_EQ(AppVars::notification_intervall, "weekly");
    vt.advance(300);
    EXPECT_EQ(marks(), (std::vector<rt::Color>{0, kGreen, kGreen, 0}));
    EXPECT_EQ(fakes.stores.writes, 0) << "nothing saved before OK";
}

TEST_F(NotiDialog, ChoiceButtonsDoNotReactToThePointer) {
    open();
    vt.advance(500);
    const auto onBg = button("ON")->bg;
    // ON is marked from the start because the reset leaves the interval at "weekly", so there is
    // an amount the pointer could disturb.
    const double before = onBg->tint().amount;
    const auto offBg = button("OFF")->bg;
    vt.stage.pointerMove(support::centreOf(*offBg));
    vt.advance(300);
    EXPECT_DOUBLE_EQ(offBg->tint().amount, 0);
    vt.stage.pointerMove(support::centreOf(*onBg));
    vt.advance(300);
    // A corner away from the buttons, so that leaving a button is tested as well as entering it.
    vt.stage.pointerMove({5, 5});
    vt.advance(300);
    EXPECT_EQ(onBg->tint().color, kGreen);
    EXPECT_DOUBLE_EQ(onBg->tint().amount, before) << "the pointer leaves the mark alone";
}

TEST_F(NotiDialog, OkSavesThenAnswersThenLeaves) {
    open();
    vt.advance(500);
    press("Routes");
    std::vector<std::string> events;
    rt::Value storedAtAnswer;
    dialog->addEventListener(EventName::OK_Click, [&](rt::Event& e) {
        events.push_back(e.type);
        // Reads the store inside the listener, which shows what had been saved when the answer
        // came. A look at the store after the press could not tell the order.
        storedAtAnswer = fakes.stores.content("taximeter")["speichern"];
    });
    dialog->addEventListener(EventName::Removed_Complete, [&](rt::Event& e) { events.push_back(e.type); });
    press("ok");
    vt.advance(100);
    // Calls support::click directly, because press() would fail the test if the click were not
    // taken. The Positions press would turn notification_route to false and the second ok would
    // write again, so the checks below show that neither had an effect.
    support::click(vt.stage, *button("ok")->bg);  // during the slide-out: ignored
    support::click(vt.stage, *button("Positions")->bg);
    EXPECT_EQ(fakes.stores.writes, 1);
    EXPECT_TRUE(AppVars::notification_route) << "the saved choice stands";
    ASSERT_TRUE(storedAtAnswer.isObject()) << "saved before on_OK_Click";
    EXPECT_EQ(*storedAtAnswer.find("notification_route"), rt::Value(true));
    // Together with the 100 ms above this makes 500 ms since the press, enough for the slide-out
    // to end and the dialog to leave its parent.
    vt.advance(400);
    EXPECT_FALSE(dialog->parent());
    EXPECT_EQ(events, (std::vector<std::string>{"on_OK_Click", "on_Removed_Complete"}));
}

TEST_F(NotiDialog, OkWithoutAChangeStillSaves) {
    open();
    vt.advance(500);
    press("ok");
    EXPECT_EQ(fakes.stores.writes, 1);
    // The untouched value after a reset is "weekly", and it is written although nobody pressed a
    // choice.
    EXPECT_EQ(*fakes.stores.content("taximeter")["speichern"].find("notification_intervall"), rt::Value("weekly"));
}

}  // namespace
