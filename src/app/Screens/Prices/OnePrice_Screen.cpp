/*
 * Lays out the input, label and button for the single price a subclass names through price() and
 * perWhat(); reading, refusing and storing are left to take().
 */
#include "Screens/Prices/OnePrice_Screen.hpp"

#include "MyGraphics/MyMediumButton.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "myFields/MyTextInput.hpp"
#include "myFields/MyTextfield.hpp"

void OnePrice_Screen::build() {
    input = numberInput(PriceInput::Kind::Price, Formats::twoDecimals(price()), 300, 240, 200);
    currencyLine = blackLabel(perWhat(), 40, 10, 290, 460);
    setButton = mediumButton("Set", 120, 400);
    addChild(input);
    addChild(currencyLine);
    addChild(setButton);
    // price() is called at the press and handed on as a reference, which take() writes only after
    // the text was accepted.
    auto set = [this] { take({{input, PriceInput::Kind::Price, "1", price()}}); };
    onPress(*setButton, set);
    onReturn(*input, set);

    addSlide(input, Axis::X, -480);
    addSlide(setButton, Axis::X, -480);
    addSlide(currencyLine, Axis::X, 480);
    addTariffNote();
}
