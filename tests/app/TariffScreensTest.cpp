// The tariff plans from the price settings menu: a new plan set up as a driver types it,
// the plan chosen by hand, and what the plan screen refuses.
#include <gtest/gtest.h>

#include <memory>

#include "Items/Alerts/Alert_OK.hpp"
#include "Main.hpp"
#include "MyGraphics/MyLargeButton.hpp"
#include "MyGraphics/MyMediumButton.hpp"
#include "MyGraphics/MySmallButton.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Prices/TariffPlan_Screen.hpp"
#include "Screens/Prices/Tariffs_Screen.hpp"
#include "Screens/Prices/Units_Screen.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "myFields/MyTextInput.hpp"
#include "myFields/MyTextfield.hpp"
#include "support/AppHarness.hpp"
#include "support/PriceSteps.hpp"
#include "support/TreeHelpers.hpp"

namespace {

// Drives the price settings through button presses and typed text, then checks the plans held in
// AppVars, the stored record and the screens' own texts. The fixture boots the app and walks to
// the plan list, so a test begins with that list showing. From there a press leads to the plan
// screen, and a plan that is accepted leads back to the list. A separate table test calls the
// hours parser directly, without an app.
struct TariffScreens : ::testing::Test {
    support::AppHarness app;
    // Declared after app because it is built from app.time, and members are initialised in the
    // order of their declaration.
    support::PriceSteps steps{app.time};

    void SetUp() override {
        app.store(rt::Value(rt::Value::Object{{"startcounter", 1}}));
        app.boot();
        app.fakes.images.deliver();
        app.time.advance(3100);
        Main::ms->switchTo(ScreenKey::Units_Screen);
        app.time.advance(500);
        // A fatal failure here makes gtest skip the test body, so the tests may use list() without
        // checking it first.
        ASSERT_TRUE(steps.open<Tariffs_Screen>(5));
    }
    // Looked up at each call, since presses change the screen; a pointer kept across a press could
    // still name the screen that was left.
    std::shared_ptr<Tariffs_Screen> list() const { return steps.shown<Tariffs_Screen>(); }
    std::shared_ptr<TariffPlan_Screen> plan() const { return steps.shown<TariffPlan_Screen>(); }
    std::size_t dialogs() const { return support::findAll<Alert_OK>(*Main::ms).size(); }
};

// Until the driver sets one up, the one tariff of the settings is the only plan, and
// nothing of plans reaches the store.
TEST_F(TariffScreens, ANewPlanTypedAsADriverTypesItIsStoredWithItsHoursAndExtras) {
    ASSERT_TRUE(list()->names[0]);
    EXPECT_EQ(list()->names[0]->text(), "Tariff 1");
    EXPECT_FALSE(list()->names[1]);
    EXPECT_EQ(app.stored().find("tarifplaene"), nullptr);

    ASSERT_TRUE(steps.press(*list()->newButton));
    ASSERT_TRUE(plan());
    using F = TariffPlan_Screen::Field;
    // Prices are typed with a decimal comma and come out as numbers: "3,50" is checked as 3.5
    // below.
    const struct {
        F field;
        const char* typed;
    } typed[] = {{F::Name, "Nacht"}, {F::Base, "3,50"}, {F::PerUnit, "2,40"}, {F::PerHour, "36"},
                 {F::Vat, "7"},      {F::Minimum, "8"}, {F::Step, "0,10"}};
    for (const auto& t : typed) ASSERT_TRUE(steps.type(*plan()->inputs[t.field], t.typed)) << t.typed;
    ASSERT_TRUE(steps.type(*plan()->hoursInput, "22:00-06:00"));
    ASSERT_TRUE(steps.press(*plan()->slowButton));
    ASSERT_TRUE(steps.type(*plan()->extraNames[0], "Luggage"));
    ASSERT_TRUE(steps.type(*plan()->extraPrices[0], "1,50"));
    ASSERT_TRUE(steps.press(*plan()->setButton));

    ASSERT_TRUE(list());
    // Two, not one: the settings' tariff now stands at index 0 as a plan of its own, and the new
    // one follows it.
    ASSERT_EQ(AppVars::tarifplaene.size(), 2u);
    const TariffPlan& night = AppVars::tarifplaene[1];
    EXPECT_EQ(night.name, "Nacht");
    EXPECT_EQ(night.grundpreis, 3.5);
    EXPECT_EQ(night.preis, 2.4);
    EXPECT_EQ(night.vatrate, 7);
    EXPECT_EQ(night.roundingStep, 0.1);
    EXPECT_TRUE(night.waitingOnlyWhenSlow);
    // Seven bits set, although the test touches no day.
    EXPECT_EQ(night.days, 0x7F);
    // 1320 to 360: the start lies after the end, so the span runs over midnight and must be kept
    // in that order.
    EXPECT_EQ(night.fromMinute, 22 * 60);
    EXPECT_EQ(night.toMinute, 6 * 60);
    // Compared as a whole list, so an extra row left blank must not turn up as an entry.
    EXPECT_EQ(night.extras, (std::vector<TariffPlan::Extra>{{"Luggage", 1.5}}));
    EXPECT_EQ(list()->names[1]->text(), "Nacht");
    EXPECT_NE(list()->summaries[1]->text().find("22:00-06:00"), std::string::npos);
    EXPECT_NE(list()->summaries[1]->text().find("15.00 km/h"), std::string::npos);  // 36 / 2.40
    ASSERT_NE(app.stored().find("tarifplaene"), nullptr);

    // Chosen by hand: the next trip starts on it outside every plan's hours.
    ASSERT_TRUE(steps.press(*list()->useButtons[1]));
    EXPECT_EQ(AppVars::tarifwahl, 1u);
}

TEST_F(TariffScreens, ThePlanScreenRefusesWhatIsNoPriceAndKeepsThePlan) {
    ASSERT_TRUE(steps.press(*list()->setButtons[0]));
    // A valid change typed before the bad one: it shows that a refusal takes over none of the
    // fields, not just the wrong one.
    ASSERT_TRUE(steps.type(*plan()->inputs[TariffPlan_Screen::Minimum], "8"));
    ASSERT_TRUE(steps.type(*plan()->inputs[TariffPlan_Screen::Base], "2,5,0"));
    ASSERT_TRUE(steps.press(*plan()->setButton));
    EXPECT_EQ(dialogs(), 1u);
    EXPECT_TRUE(plan());
    // Both outcomes mean nothing was saved: no plan list yet, or a first plan still without the
    // minimum of 8. The empty test must come first, as it guards the index.
    EXPECT_TRUE(AppVars::tarifplaene.empty() || AppVars::tarifplaene[0].minimum == 0);
    EXPECT_EQ(AppVars::grundpreis, 2.8);
}

// Hours as a driver types them; anything else is no span.
TEST(TariffHours, ReadAsFromAndToMinutes) {
    // 22:00 is 22 * 60 = 1320, and an end of 24:00 reads as 0. Missing minutes, an hour of 25,
    // trailing text and empty input all give no span.
    const struct {
        const char* text;
        std::optional<std::pair<int, int>> span;
    } cases[] = {
        {"22:00-06:00", std::pair{1320, 360}},
        {"08:30-17:00", std::pair{510, 1020}},
        {"22:00-24:00", std::pair{1320, 0}},
        {"22-06", std::nullopt},
        {"25:00-06:00", std::nullopt},
        {"22:00-06:00x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(TariffPlan_Screen::readHours(c.text), c.span) << c.text;
}

}  // namespace
