// A driver sets a new tariff through the price screens, the app is killed (no save of its
// own), and the next trip is charged, recorded and receipted with the new tariff.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "MyGraphics/MyMediumButton.hpp"
#include "MyGraphics/MySmallButton.hpp"
#include "MyGraphics/MyTaxi_buttonbar_unten.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Prices/BasePrice_Screen.hpp"
#include "Screens/Prices/Cost_Screen.hpp"
#include "Screens/Prices/Currency_Screen.hpp"
#include "Screens/Prices/Unit_Screen.hpp"
#include "Screens/Prices/Units_Screen.hpp"
#include "Screens/Prices/Waitingprice_Screen.hpp"
#include "Screens/Route_Screen.hpp"
#include "Screens/Taximeter_Screen.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Receipt.hpp"
#include "myFields/MyTextInput.hpp"
#include "myFields/MyTextfield.hpp"
#include "support/PriceSteps.hpp"
#include "support/TreeHelpers.hpp"
#include "support/TripHarness.hpp"

namespace {

// Fixture for the tariff trip. `h` has to be declared before `steps`, because members are
// initialised in declaration order and `steps` takes the clock out of `h`.
struct TariffFlow : ::testing::Test {
    support::TripHarness h;

    support::PriceSteps steps{h.app.time};

    // Finds the first line that begins with `start` and returns it without its line break, or ""
    // when there is none. Searching for "\n" plus `start` keeps a match in mid-line out, and also
    // means the very first line of the text is not found. In "A\nPrice: 3\nB" the break is at 1
    // and the next at 10, so 10 - 1 - 1 = 8 characters from index 2 give "Price: 3". A last line
    // without a break works too, since substr stops at the end of the text.
    std::string line(const std::string& text, const std::string& start) const {
        const auto at = text.find("\n" + start);
        return at == std::string::npos ? "" : text.substr(at + 1, text.find('\n', at + 1) - at - 1);
    }
};

TEST_F(TariffFlow, ANewTariffChargesRecordsAndReceiptsTheNextTrip) {
    h.start();
    // The settings menu leads here.
    Main::ms->switchTo(ScreenKey::Units_Screen);
    h.advance(500);

    // The number given to `open` is the row of the menu: 0 currency, 1 unit, 2 base price, 3 cost,
    // 4 waiting price. The menu's `values` are read in the same order below.
    auto currency = steps.open<Currency_Screen>(0);
    ASSERT_TRUE(steps.type(*currency->input, "CHF"));
    ASSERT_TRUE(steps.press(*currency->ownButton));
    // The unit needs no typing and no confirming button; pressing the unit's own button is the
    // whole choice.
    ASSERT_TRUE(steps.press(*steps.open<Unit_Screen>(1)->milesButton));
    auto base = steps.open<BasePrice_Screen>(2);
    ASSERT_TRUE(steps.type(*base->input, "1..2"));  // refused: the old base price stays
    ASSERT_TRUE(steps.press(*base->setButton));
    ASSERT_TRUE(h.pressDialog("ok"));
    h.advance(600);
    // The same screen object must still be showing after the dialog, which also makes it right to
    // go on typing into `base`.
    ASSERT_EQ(steps.shown<BasePrice_Screen>(), base);
    ASSERT_TRUE(steps.type(*base->input, "3.5"));
    ASSERT_TRUE(steps.press(*base->setButton));
    auto cost = steps.open<Cost_Screen>(3);
    ASSERT_TRUE(steps.type(*cost->input, "2"));
    ASSERT_TRUE(steps.press(*cost->setButton));
    auto waiting = steps.open<Waitingprice_Screen>(4);
    ASSERT_TRUE(steps.type(*waiting->priceInput, "36"));
    ASSERT_TRUE(steps.type(*waiting->secondsInput, "30"));
    ASSERT_TRUE(steps.press(*waiting->setButton));
    auto menu = steps.shown<Units_Screen>();
    ASSERT_TRUE(menu);
    const std::vector<std::string> shownValues = {menu->values[0]->text(), menu->values[1]->text(),
                                                  menu->values[2]->text(), menu->values[3]->text(),
                                                  menu->values[4]->text()};
    // The later rows are composed from the earlier choices: the cost row carries both the new
    // currency and the new unit, and the waiting row ends in the free seconds.
    EXPECT_EQ(shownValues, (std::vector<std::string>{"CHF", "miles", "3.50 CHF", "2.00 CHF/miles", "36.00 CHF/30"}));

    // Killed before any save of the app's own: every confirmed setting is in the store.
    h.restart();
    EXPECT_EQ(AppVars::currency, "CHF");
    EXPECT_EQ(AppVars::unit, "miles");
    // No step set the speed unit; it has to follow from choosing miles.
    EXPECT_EQ(AppVars::maseinheitgesch, "mph");
    EXPECT_DOUBLE_EQ(AppVars::grundpreis, 3.5);
    EXPECT_DOUBLE_EQ(AppVars::preis, 2);
    EXPECT_DOUBLE_EQ(AppVars::wartezeit, 36);
    EXPECT_DOUBLE_EQ(AppVars::freieSekunden, 30);

    // A trip of two minutes at 8 m/s.
    auto taxi = h.taxi();
    // A position is given before the start button is pressed, so the trip has a place to begin
    // from.
    h.fix(0, 0);
    h.advance(500);
    ASSERT_TRUE(h.press(*taxi->buttonbar_unten->start_btn));
    // Nothing has been driven yet, so the total is the base price alone.
    EXPECT_DOUBLE_EQ(AppVars::gesamtbetrag, 3.5);
    ASSERT_TRUE(h.answer("Unter den Linden 1, 10117 Berlin, Germany"));
    h.drive(0, 120);
    // The start button also ends a running trip; the second address answered is the destination's.
    ASSERT_TRUE(h.press(*taxi->buttonbar_unten->start_btn));
    ASSERT_TRUE(h.answer("Alexanderplatz 5, 10178 Berlin, Germany"));
    h.advance(500);
    ASSERT_TRUE(steps.shown<Route_Screen>());

    // Asserted rather than expected, because the next line takes element 0.
    ASSERT_EQ(AppVars::routeArray.size(), 1u);
    const RouteVO& r = *AppVars::routeArray[0];
    EXPECT_EQ(r.currency(), "CHF");
    EXPECT_EQ(r.unit(), "miles");
    EXPECT_DOUBLE_EQ(r.baseprice(), 3.5);
    EXPECT_DOUBLE_EQ(r.cost(), 2);
    EXPECT_DOUBLE_EQ(r.waitingprice(), 36);
    EXPECT_DOUBLE_EQ(r.freeseconds(), 30);
    EXPECT_EQ(r.gefahreneZeit(), 120);
    // About 960 m, in miles; 90 charged seconds of waiting at 36 an hour.
    EXPECT_NEAR(r.gefahreneStrecke(), 0.96 * AppVars::kilometerinmeilen, 0.02);
    // Time is charged for the whole trip less the free seconds, driving included: 120 - 30 = 90 s,
    // and 90 * 36 / 3600 = 0.90. With about 0.6 miles at 2.00 the sum is near 3.50 + 1.20 + 0.90 =
    // 5.60. The recorded distance is used instead of 0.96 km, so the loose tolerance on the
    // distance does not spoil the tight one here.
    EXPECT_NEAR(r.gesamtbetrag(), 3.5 + 2 * r.gefahreneStrecke() + 90 * 36.0 / 3600, 1e-9);

    const std::string receipt = Receipt::body(r);
    char price[64];
    std::snprintf(price, sizeof price, "Price: %.2f CHF", r.gesamtbetrag());
    EXPECT_EQ(line(receipt, "Price"), price);
    EXPECT_NE(line(receipt, "distance traveled").find(" miles"), std::string::npos) << receipt;
}

}  // namespace
