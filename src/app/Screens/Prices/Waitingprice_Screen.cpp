/*
 * Builds two columns, each a label above its input, and hands both inputs to the shared take() as
 * one list. The button and Return in either input run the same action, so price and seconds are
 * accepted or refused together.
 */
#include "Screens/Prices/Waitingprice_Screen.hpp"

#include "MyGraphics/MyMediumButton.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "myFields/MyTextInput.hpp"
#include "myFields/MyTextfield.hpp"

namespace {
constexpr double kInputTop = 210;
}  // namespace

std::string Waitingprice_Screen::title() const { return Lang::waitingprice; }

void Waitingprice_Screen::build() {
    using Kind = PriceInput::Kind;
    // Both column labels end just above their inputs, 20 apart side by side.
    auto columnLabel = [](const std::string& text, double x) {
        // Placed at 0 first, because the height is known only once the text is set. A label 40
        // high then moves to 210 - 20 - 40 = 150 and ends at 190, whatever its number of lines.
        auto l = blackLabel(text, 30, x, 0, 210);
        l->setY(kInputTop - 20 - l->fieldHeight());
        return l;
    };
    auto left = std::make_shared<rt::Container>();
    left->addChild(columnLabel(Lang::waitingprice, 20));
    priceInput = numberInput(Kind::Price, Formats::twoDecimals(AppVars::wartezeit), 200, 130, kInputTop);
    left->addChild(priceInput);

    auto right = std::make_shared<rt::Container>();
    right->addChild(columnLabel(Lang::free_seconds, 250));
    secondsInput = numberInput(Kind::Seconds, PriceInput::secondsText(AppVars::freieSekunden), 200, 350, kInputTop);
    right->addChild(secondsInput);

    setButton = mediumButton("Set", 120, 400);
    addChild(left);
    addChild(right);
    addChild(setButton);
    auto set = [this] {
        // Each entry refers to the setting itself, so take() writes straight into AppVars. The
        // fallback texts are read like typed ones.
        take({{priceInput, Kind::Price, "24", AppVars::wartezeit},
              {secondsInput, Kind::Seconds, "90", AppVars::freieSekunden}});
    };
    // onPress and onReturn each keep a copy of `set`, which holds only `this`, so it may outlive
    // build().
    onPress(*setButton, set);
    onReturn(*priceInput, set);
    onReturn(*secondsInput, set);

    addSlide(left, Axis::X, -480);
    addSlide(right, Axis::X, 480);
    addSlide(setButton, Axis::Y, 800);
    addTariffNote();
}
