// The price settings menu and its five setting screens: what they show, the typed values
// they take or refuse, the keyboard they ask for, and when the tariff reaches the store.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Items/Alerts/Alert_OK.hpp"
#include "Main.hpp"
#include "MyGraphics/MyLargeButton.hpp"
#include "MyGraphics/MyMediumButton.hpp"
#include "MyGraphics/MySmallButton.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Overlays/Status_Screen.hpp"
#include "Screens/Prices/BasePrice_Screen.hpp"
#include "Screens/Prices/Cost_Screen.hpp"
#include "Screens/Prices/Currency_Screen.hpp"
#include "Screens/Prices/Unit_Screen.hpp"
#include "Screens/Prices/Units_Screen.hpp"
#include "Screens/Prices/Waitingprice_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/PriceInput.hpp"
#include "myFields/MyTextInput.hpp"
#include "myFields/MyTextfield.hpp"
#include "support/AppHarness.hpp"
#include "support/PriceSteps.hpp"
#include "support/TreeHelpers.hpp"

namespace {

// A later start with the splash gone, on the price settings menu.
struct PriceScreens : ::testing::Test {
    // Declared before steps, which is built from app.time; members are initialised in the order of
    // their declaration.
    support::AppHarness app;

    // Runs before each test, and the table tests that need the starting tariff for every row call
    // it again after app.shutDown().
    void SetUp() override {
        // The record has to be in the store before boot() reads it. It holds a startcounter and no
        // tariff, so the 2.80, 1.80 and 24.00 expected below don't come from this record.
        app.store(rt::Value(rt::Value::Object{{"startcounter", 1}}));
        app.boot();
        app.fakes.images.deliver();
        app.time.advance(3100);
        Main::ms->switchTo(ScreenKey::Units_Screen);
        app.time.advance(500);
    }

    support::PriceSteps steps{app.time};

    // n is the section's place in the menu, the same number steps.open takes: 0 currency, 1 unit,
    // 2 base price, 3 price per unit, 4 waiting time, 5 tariff plans. The menu must be up, as the
    // pointer is used unchecked.
    std::string menuValue(std::size_t n) const { return steps.shown<Units_Screen>()->values[n]->text(); }
    // Gives -1 for a field that is missing or no number. No tariff value expected here is
    // negative, so a field that was never saved fails the comparison instead of passing as 0.
    double storedNumber(const char* field) {
        // Held in a local so that the record outlives v, which find() returns as a pointer.
        const rt::Value record = app.stored();
        const rt::Value* v = record.find(field);
        return v && v->isNumber() ? v->asNumber() : -1;
    }
    // A missing field, or one that is no string, gives "", which differs from every text the tests
    // expect.
    std::string storedText(const char* field) {
        const rt::Value record = app.stored();
        const rt::Value* v = record.find(field);
        return v && v->isString() ? v->asString() : "";
    }
    // Searches the whole tree under Main::ms and takes the last match. Null means that no dialog
    // is up, so the tests use the result as a yes or no as well.
    std::shared_ptr<Alert_OK> dialog() const {
        auto all = support::findAll<Alert_OK>(*Main::ms);
        return all.empty() ? nullptr : all.back();
    }
};

TEST_F(PriceScreens, MenuShowsTheTariffAndEachSetOpensItsScreen) {
    auto menu = steps.shown<Units_Screen>();
    ASSERT_TRUE(menu);
    EXPECT_EQ(Main::ms->status_Screen->title()->text(), "Units");
    // The three arrays share the index n with the menu's sections and need kSections entries each.
    // In "24.00 Euro/0" the part after the slash is the free seconds, matching the second line of
    // that section's label.
    const char* values[] = {"Euro", "km", "2.80 Euro", "1.80 Euro/km", "24.00 Euro/0", "Tariff 1"};
    const char* labels[] = {"Currency",    "Units", "Base Price", "Price per Unit", "Waiting time/h\nfree seconds",
                            "Tariff plans"};
    const ScreenKey opens[] = {ScreenKey::Currency_Screen, ScreenKey::Unit_Screen,         ScreenKey::BasePrice_Screen,
                               ScreenKey::Cost_Screen,     ScreenKey::Waitingprice_Screen, ScreenKey::Tariffs_Screen};
    for (std::size_t n = 0; n < Units_Screen::kSections; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(steps.shown<Units_Screen>());
        EXPECT_EQ(menuValue(n), values[n]);
        EXPECT_EQ(steps.shown<Units_Screen>()->labels[n]->text(), labels[n]);
        EXPECT_EQ(steps.shown<Units_Screen>()->setButtons[n]->text(), "Set");
        ASSERT_TRUE(steps.press(*steps.shown<Units_Screen>()->setButtons[n]));
        // The latest screen view names the screen that was opened, so one check serves all the
        // sections without knowing each screen's class.
        EXPECT_EQ(app.fakes.analytics.screenViews.back(), AppVars::Application_name + " " + opens[n].str());
        // Goes straight back to the menu, because the next turn presses a button on it. The menu
        // is looked up anew each time rather than kept in a pointer.
        Main::ms->switchTo(ScreenKey::Units_Screen);
        app.time.advance(500);
    }
}

TEST_F(PriceScreens, MenuBackButtonSavesAndLeadsToTheSettingsMenu) {
    // Taken just before the click, so that writes made during the start don't count.
    const int writes = app.fakes.stores.writes;
    // The clock isn't moved between this click and the count below, so the write must happen
    // within the click itself.
    ASSERT_TRUE(support::click(app.time.stage, *steps.shown<Units_Screen>()->backButton));
    EXPECT_EQ(app.fakes.stores.writes, writes + 1);  // at once, before the slide-out
    app.time.advance(600);
    EXPECT_EQ(app.fakes.analytics.screenViews.back(), AppVars::Application_name + " Setting_Screen");
}

// One typed text, the number it must become in AppVars and in the store, and the menu's text for
// it, which has two decimals: 1.234 stays 1.234 but reads "1.23 Euro".
struct Typed {
    const char* typed;
    double value;
    const char* menu;
};

TEST_F(PriceScreens, BasePriceConversionsAndFilter) {
    const Typed cases[] = {
        {"", 1, "1.00 Euro"},  // an emptied input counts as 1
        {"2.5", 2.5, "2.50 Euro"}, {"3.", 3, "3.00 Euro"},        {".5", 0.5, "0.50 Euro"},
        {"007", 7, "7.00 Euro"},   {"1.234", 1.234, "1.23 Euro"},  // stored with every decimal, shown with two
        {"0", 0, "0.00 Euro"},     {"1,5", 1.5, "1.50 Euro"},      // the comma is a decimal point
        {"-2 x", 2, "2.00 Euro"},                                  // only digits, the point and the comma can be typed
    };
    // Carried from case to case, since all of them run in one session and each screen opens with
    // the price the case before has set.
    std::string current = "2.80";  // the input starts with the current price
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto screen = steps.open<BasePrice_Screen>(2);
        ASSERT_TRUE(screen);
        EXPECT_EQ(Main::ms->status_Screen->title()->text(), "Base Price");
        // The input is filled with the two-decimal form, not the stored number: after 1.234 the
        // next screen starts with "1.23".
        EXPECT_EQ(screen->input->text(), current);
        EXPECT_EQ(screen->currencyLine->text(), "Euro");
        // Typing replaces what the input holds: "2.5" over "1.00" gives 2.5, and "" leaves the
        // input empty.
        ASSERT_TRUE(steps.type(*screen->input, c.typed));
        ASSERT_TRUE(steps.press(*screen->setButton));
        EXPECT_DOUBLE_EQ(AppVars::grundpreis, c.value);
        EXPECT_DOUBLE_EQ(storedNumber("grundpreis"), c.value);  // saved with the choice
        ASSERT_TRUE(steps.shown<Units_Screen>());
        EXPECT_EQ(menuValue(2), c.menu);
        // Keeps what stands before the first blank, so "2.50 Euro" becomes "2.50", the text the
        // next screen must start with.
        current = std::string(c.menu).substr(0, std::string(c.menu).find(' '));
    }
}

TEST_F(PriceScreens, PricePerUnitFollowsCurrencyAndUnit) {
    auto cost = steps.open<Cost_Screen>(3);
    ASSERT_TRUE(cost);
    EXPECT_EQ(Main::ms->status_Screen->title()->text(), "Price per Unit");
    EXPECT_EQ(cost->input->text(), "1.80");
    EXPECT_EQ(cost->currencyLine->text(), "Euro/km");
    ASSERT_TRUE(steps.type(*cost->input, "2.2"));
    ASSERT_TRUE(steps.press(*cost->setButton));
    EXPECT_DOUBLE_EQ(AppVars::preis, 2.2);
    EXPECT_DOUBLE_EQ(storedNumber("preis"), 2.2);
    EXPECT_EQ(menuValue(3), "2.20 Euro/km");

    // A new unit changes the label and not the amount: 2.20 per km becomes 2.20 per mile, with no
    // conversion.
    auto unit = steps.open<Unit_Screen>(1);
    ASSERT_TRUE(unit);
    ASSERT_TRUE(steps.press(*unit->milesButton));
    EXPECT_EQ(menuValue(1), "miles");
    EXPECT_EQ(menuValue(3), "2.20 Euro/miles");
    // Opened again, so that the line beside the input is checked on a screen built or refreshed
    // after the unit changed.
    cost = steps.open<Cost_Screen>(3);
    EXPECT_EQ(cost->currencyLine->text(), "Euro/miles");
}

TEST_F(PriceScreens, WaitingPriceAndFreeSeconds) {
    struct Case {
        const char *price, *seconds;
        double wartezeit, freieSekunden;
        const char* menu;
    } cases[] = {
        {"", "", 24, 90, "24.00 Euro/90"},  // emptied inputs count as 24 and 90
        {"30.5", "120", 30.5, 120, "30.50 Euro/120"},
        {"0", "0", 0, 0, "0.00 Euro/0"},
        {"12", "1.5", 12, 15, "12.00 Euro/15"},  // free seconds take digits only
        {"12", "86400", 12, 86400, "12.00 Euro/86400"},
    };
    // The cases share one session. The first starts with 0 free seconds in force, so its 90 shows
    // that an emptied input sets a default rather than keeping the old value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        auto screen = steps.open<Waitingprice_Screen>(4);
        ASSERT_TRUE(screen);
        EXPECT_EQ(Main::ms->status_Screen->title()->text(), "Waiting time");
        ASSERT_TRUE(steps.type(*screen->priceInput, c.price));
        ASSERT_TRUE(steps.type(*screen->secondsInput, c.seconds));
        ASSERT_TRUE(steps.press(*screen->setButton));
        EXPECT_DOUBLE_EQ(AppVars::wartezeit, c.wartezeit);
        EXPECT_DOUBLE_EQ(AppVars::freieSekunden, c.freieSekunden);
        EXPECT_DOUBLE_EQ(storedNumber("wartezeit"), c.wartezeit);
        EXPECT_DOUBLE_EQ(storedNumber("freieSekunden"), c.freieSekunden);
        ASSERT_TRUE(steps.shown<Units_Screen>());
        EXPECT_EQ(menuValue(4), c.menu);
    }
    // The price comes back with two decimals and the seconds with none: 12 as "12.00", 86400 as
    // "86400". That is also the highest number of seconds accepted.
    auto screen = steps.open<Waitingprice_Screen>(4);
    EXPECT_EQ(screen->priceInput->text(), "12.00");
    EXPECT_EQ(screen->secondsInput->text(), "86400");
}

// Input that is no numeral or too large keeps the tariff in force and in the store, names
// the fault in a dialog, and leaves the screen up with the text to correct.
TEST_F(PriceScreens, BadPriceInputIsRefusedAndTheOldTariffStays) {
    // section is the menu index. seconds is null for the screens with a single input, and
    // correction is a valid text that must get the same screen to close afterwards.
    struct Case {
        std::size_t section;
        const char *price, *seconds;
        const char* message;
        const char* correction;
    } cases[] = {
        {2, "1.2.3", nullptr, "THIS IS NOT A NUMBER. PLEASE CORRECT IT.", "3"},
        {2, ".", nullptr, "THIS IS NOT A NUMBER. PLEASE CORRECT IT.", "3"},
        {2, "1..2", nullptr, "THIS IS NOT A NUMBER. PLEASE CORRECT IT.", "1.2"},
        {2, "100000.01", nullptr, "TOO HIGH! THE HIGHEST VALUE IS 100000", "100000"},
        {3, "250000", nullptr, "TOO HIGH! THE HIGHEST VALUE IS 100000", "2"},
        {4, "1.2.3", "60", "THIS IS NOT A NUMBER. PLEASE CORRECT IT.", "30"},
        {4, "30", "86401", "TOO HIGH! THE HIGHEST VALUE IS 86400", "600"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.price) + " " + (c.seconds ? c.seconds : ""));
        // Every case needs a fresh start: the correction at the end of the one before is accepted
        // and saved, so without this the base price would be 3 instead of 2.8.
        app.shutDown();
        SetUp();
        // Proves that the tariff is in the store already. Otherwise the later checks couldn't tell
        // a value that was kept from one never written.
        ASSERT_DOUBLE_EQ(storedNumber("grundpreis"), 2.8);  // saved at the start
        std::shared_ptr<MyTextInput> refused, other;
        std::shared_ptr<MyTextButton> set;
        if (c.section == 4) {
            auto s = steps.open<Waitingprice_Screen>(4);
            ASSERT_TRUE(s);
            ASSERT_TRUE(steps.type(*s->priceInput, c.price));
            ASSERT_TRUE(steps.type(*s->secondsInput, c.seconds));
            // Works out which of the two inputs is at fault. "1.2.3" fails as a price, so it is
            // the price input; "30" reads well, so the fault must lie in the seconds, 86401.
            refused = PriceInput::read(c.price, PriceInput::Kind::Price).ok() ? s->secondsInput : s->priceInput;
            set = s->setButton;
        } else {
            // Both branches are cast to the shared base class, as the conditional needs one common
            // type and only input and setButton are used.
            auto s = c.section == 2 ? std::static_pointer_cast<OnePrice_Screen>(steps.open<BasePrice_Screen>(2))
                                    : std::static_pointer_cast<OnePrice_Screen>(steps.open<Cost_Screen>(3));
            ASSERT_TRUE(s);
            ASSERT_TRUE(steps.type(*s->input, c.price));
            refused = s->input;
            set = s->setButton;
        }
        // Read back from the input rather than taken from the case, so the later comparison is
        // with what the input really held before Set.
        const std::string typed = refused->text();
        ASSERT_TRUE(steps.press(*set));

        auto d = dialog();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->messageLabel()->text(), c.message);
        EXPECT_EQ(d->headerLabel()->text(), "INFO");
        EXPECT_TRUE(Main::ms->currentScreen()->onStage());
        EXPECT_FALSE(steps.shown<Units_Screen>());  // the screen stays
        EXPECT_EQ(refused->text(), typed);
        // All four values are checked whichever screen was used. With "30" and "86401" this shows
        // that the valid price isn't taken on its own: wartezeit stays 24.
        EXPECT_DOUBLE_EQ(AppVars::grundpreis, 2.8);
        EXPECT_DOUBLE_EQ(AppVars::preis, 1.8);
        EXPECT_DOUBLE_EQ(AppVars::wartezeit, 24);
        EXPECT_DOUBLE_EQ(AppVars::freieSekunden, 0);
        EXPECT_DOUBLE_EQ(storedNumber("grundpreis"), 2.8);
        EXPECT_DOUBLE_EQ(storedNumber("preis"), 1.8);
        EXPECT_DOUBLE_EQ(storedNumber("wartezeit"), 24);
        EXPECT_DOUBLE_EQ(storedNumber("freieSekunden"), 0);

        // OK: the dialog goes and the refused input has the focus and the keyboard again.
        ASSERT_TRUE(steps.press(*support::findLabel(*d, "ok")));
        EXPECT_FALSE(dialog());
        // On the screen with two inputs this also shows that the focus goes to the one at fault,
        // not simply to the first.
        EXPECT_EQ(app.time.stage.focus(), refused);
        EXPECT_TRUE(app.fakes.inputMethod.shown);
        while (!refused->text().empty()) app.time.stage.keyDown(rt::kBackspaceKey);
        // Neither the backspaces nor the paste name an input: they reach the refused one only
        // because it has the focus again.
        app.time.stage.paste(c.correction);
        ASSERT_TRUE(steps.press(*set));
        EXPECT_TRUE(steps.shown<Units_Screen>());
    }
}

// Return in an input confirms as the screen's button does; a refusal then takes the focus
// away, so that nothing more is typed beneath the dialog.
TEST_F(PriceScreens, ReturnInAnInputConfirms) {
    auto base = steps.open<BasePrice_Screen>(2);
    ASSERT_TRUE(steps.type(*base->input, "1..2"));
    app.time.stage.keyDown(rt::kReturnKey);
    ASSERT_TRUE(dialog());
    EXPECT_EQ(app.time.stage.focus(), nullptr);
    EXPECT_FALSE(app.fakes.inputMethod.shown);
    // With no focus the key has nowhere to go, so the text beneath the dialog must stay "1..2".
    app.time.stage.keyDown('5', "5");
    EXPECT_EQ(base->input->text(), "1..2");
    ASSERT_TRUE(steps.press(*support::findLabel(*dialog(), "ok")));
    ASSERT_TRUE(steps.type(*base->input, "4"));
    // The Enter key is covered here and the Return key above; both have to confirm.
    app.time.stage.keyDown(rt::kEnterKey);
    app.time.advance(600);
    EXPECT_DOUBLE_EQ(AppVars::grundpreis, 4);

    auto currency = steps.open<Currency_Screen>(0);
    ASSERT_TRUE(steps.type(*currency->input, "Lei"));
    app.time.stage.keyDown(rt::kReturnKey);
    app.time.advance(600);
    EXPECT_EQ(AppVars::currency, "Lei");
    ASSERT_TRUE(steps.shown<Units_Screen>());
}

TEST_F(PriceScreens, CurrencyOwnDollarAndEuro) {
    auto screen = steps.open<Currency_Screen>(0);
    ASSERT_TRUE(screen);
    EXPECT_EQ(Main::ms->status_Screen->title()->text(), "Currency");
    EXPECT_EQ(screen->input->text(), "Euro");
    EXPECT_EQ(screen->ownButton->text(), "own");
    // The count before the two empty attempts; the check after them shows that neither wrote to
    // the store.
    const int writes = app.fakes.stores.writes;
    for (const char* nothing : {"", "   "}) {  // no currency: nothing happens
        ASSERT_TRUE(steps.type(*screen->input, nothing));
        ASSERT_TRUE(steps.press(*screen->ownButton));
        EXPECT_EQ(steps.shown<Currency_Screen>(), screen);
        EXPECT_EQ(AppVars::currency, "Euro");
    }
    EXPECT_EQ(app.fakes.stores.writes, writes);

    ASSERT_TRUE(steps.type(*screen->input, "CHF"));
    ASSERT_TRUE(steps.press(*screen->ownButton));
    EXPECT_EQ(AppVars::currency, "CHF");
    EXPECT_EQ(storedText("currency"), "CHF");
    EXPECT_EQ(menuValue(0), "CHF");
    // Only the name of the currency changes; the amounts stay as they were, 2.80 and 1.80.
    EXPECT_EQ(menuValue(2), "2.80 CHF");
    EXPECT_EQ(menuValue(3), "1.80 CHF/km");
    EXPECT_EQ(menuValue(4), "24.00 CHF/0");

    // Dollar comes first so that each press is a real change: from CHF to Dollar, then from Dollar
    // to Euro.
    struct Case {
        const char* button;
        const char* currency;
    } cases[] = {{"Dollar", "Dollar"}, {"Euro", "Euro"}};
    for (const auto& c : cases) {
        screen = steps.open<Currency_Screen>(0);
        ASSERT_TRUE(steps.press(*support::findLabel(*screen, c.button)));
        EXPECT_EQ(AppVars::currency, c.currency);
        EXPECT_EQ(storedText("currency"), c.currency);
    }
}

TEST_F(PriceScreens, UnitChoiceSetsTheSpeedUnitAndIsSaved) {
    // Miles come first because the app starts with km, so both presses change the unit. The speeds
    // are 20 m/s × 3.6 = 72 km/h, and 72 × 0.625 = 45 mph.
    struct Case {
        bool miles;
        const char *unit, *speedUnit;
        double speed, distance;  // shown at once, without a new position
    } cases[] = {{true, "miles", "mph", 45, 10 * AppVars::kilometerinmeilen}, {false, "km", "km/h", 72, 10}};
    // A trip under way: 10 km so far, at 20 m/s.
    AppVars::strecke = 10;
    AppVars::letztspeed = 20;
    // Called after the distance and speed are set, so that the displayed values start out matching
    // the trip before the unit is switched.
    AppVars::rechneMasEinheit();
    for (const auto& c : cases) {
        auto screen = steps.open<Unit_Screen>(1);
        ASSERT_TRUE(screen);
        EXPECT_EQ(Main::ms->status_Screen->title()->text(), "Units");
        ASSERT_TRUE(steps.press(c.miles ? *screen->milesButton : *screen->kmButton));
        EXPECT_EQ(AppVars::unit, c.unit);
        EXPECT_EQ(AppVars::maseinheitgesch, c.speedUnit);
        EXPECT_EQ(storedText("unit"), c.unit);
        EXPECT_EQ(storedText("maseinheitgesch"), c.speedUnit);
        EXPECT_EQ(menuValue(1), c.unit);
        EXPECT_DOUBLE_EQ(AppVars::anzeigespeed, c.speed);
        EXPECT_DOUBLE_EQ(AppVars::anzeigestrecke, c.distance);
        // The price per unit isn't converted, so the charge follows the displayed distance: 10 km
        // at 1.80 make 18, and the same trip in miles costs less.
        EXPECT_DOUBLE_EQ(AppVars::gesamtpreiskm, c.distance * AppVars::preis);
    }
}

// The phone's keyboard: numeric for prices, digits for free seconds, plain text for the
// currency; it goes when the input is left or its screen is.
TEST_F(PriceScreens, InputsAskForTheirKeyboard) {
    auto& keyboard = app.fakes.inputMethod;
    auto waiting = steps.open<Waitingprice_Screen>(4);
    ASSERT_TRUE(support::click(app.time.stage, *waiting->priceInput));
    EXPECT_TRUE(keyboard.shown);
    EXPECT_EQ(keyboard.hint, rt::InputHint::Decimal);
    ASSERT_TRUE(support::click(app.time.stage, *waiting->secondsInput));
    EXPECT_EQ(keyboard.hint, rt::InputHint::Digits);
    // Nothing was typed, so the values already in the inputs are confirmed and the screen is left,
    // taking the keyboard with it.
    ASSERT_TRUE(steps.press(*waiting->setButton));
    EXPECT_FALSE(keyboard.shown);

    auto currency = steps.open<Currency_Screen>(0);
    ASSERT_TRUE(support::click(app.time.stage, *currency->input));
    EXPECT_EQ(keyboard.hint, rt::InputHint::Text);
    // The screen goes while its input has the focus (the device's back key, say).
    Main::ms->switchTo(ScreenKey::Units_Screen);
    // Checked without moving the clock, so keyboard and focus must go during switchTo itself and
    // not at the end of a transition.
    EXPECT_FALSE(keyboard.shown);
    EXPECT_EQ(app.time.stage.focus(), nullptr);
}

}  // namespace

// A decimal comma is the decimal point, typed or pasted, in German as in English; a text
// with two separators is refused with the dialog, and a paste the field cannot take
// whole is not taken at all (no character of it dropped in silence).
TEST_F(PriceScreens, ADecimalCommaIsTheDecimalPointTypedOrPasted) {
    struct Case {
        const char* language;
        const char* text;
        bool pasted;
        double stored;     // -1: refused with the dialog
        const char* kept;  // what the input holds before Set
    };
    // The pasted "2,50\n" is taken without its line break, while the euro sign makes the field
    // refuse the other paste entirely.
    const Case cases[] = {
        {"de", "3,50", false, 3.5, "3,50"}, {"en", "3,50", false, 3.5, "3,50"},  {"de", "3.50", false, 3.5, "3.50"},
        {"en", "3.50", false, 3.5, "3.50"}, {"de", "3,5,0", false, -1, "3,5,0"}, {"en", "3,5,0", false, -1, "3,5,0"},
        {"de", "2,50", true, 2.5, "2,50"},  {"en", "2,50", true, 2.5, "2,50"},   {"de", "2,50\n", true, 2.5, "2,50"},
        {"de", "2,50 €", true, 1, ""},  // refused whole: empty counts as 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.text);
        app.shutDown();
        SetUp();
        // Set after the start and before the screen opens, so that the screen and a possible
        // dialog use the case's language.
        ASSERT_TRUE(Lang::setByCode(c.language));
        auto s = steps.open<BasePrice_Screen>(2);
        ASSERT_TRUE(s);
        // Clears the "2.80" the input starts with and leaves the focus there, which paste() needs
        // because it is sent to the stage and not to an input.
        ASSERT_TRUE(steps.type(*s->input, ""));
        if (c.pasted)
            app.time.stage.paste(c.text);
        else
            ASSERT_TRUE(steps.type(*s->input, c.text));
        // Checked before Set, to tell what the field let in from what the reading made of it:
        // "3,5,0" gets into the field and is refused only on Set.
        EXPECT_EQ(s->input->text(), c.kept);
        ASSERT_TRUE(steps.press(*s->setButton));
        if (c.stored < 0) {
            ASSERT_TRUE(dialog());
            // Compared with the current language's text, in capitals as the dialog shows it, so
            // one check serves German and English.
            EXPECT_EQ(dialog()->messageLabel()->text(), rt::toUpperUnicode(Lang::not_a_number));
            EXPECT_DOUBLE_EQ(storedNumber("grundpreis"), 2.8);
        } else {
            // Holds for the refused paste too: it leaves the input empty, and that is read as 1
            // without a dialog.
            EXPECT_FALSE(dialog());
            EXPECT_DOUBLE_EQ(AppVars::grundpreis, c.stored);
            EXPECT_DOUBLE_EQ(storedNumber("grundpreis"), c.stored);
        }
    }
}
