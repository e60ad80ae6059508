#include "Screens/Prices/Waitingprice_Screen.hpp"

#include "MyGraphics/MyMediumButton.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "myFields/MyTextInput.hpp"
#include "myFields/MyTextfield.hpp"

std::string Waitingprice_Screen::title() const { return Lang::waitingprice; }

void Waitingprice_Screen::build() {
    using Kind = PriceInput::Kind;
    auto left = std::make_shared<rt::Container>();
    left->addChild(blackLabel(Lang::waitingprice, 30, 20, 160, 220));
    priceInput = numberInput(Kind::Price, Formats::twoDecimals(AppVars::wartezeit), 200, 130, 210);
    left->addChild(priceInput);

    auto right = std::make_shared<rt::Container>();
    right->addChild(blackLabel(Lang::free_seconds, 30, 240, 160, 220));
    secondsInput = numberInput(Kind::Seconds, PriceInput::secondsText(AppVars::freieSekunden), 200, 350, 210);
    right->addChild(secondsInput);

    setButton = mediumButton("Set", 120, 400);
    addChild(left);
    addChild(right);
    addChild(setButton);
    auto set = [this] {
        take({{priceInput, Kind::Price, "24", AppVars::wartezeit},
              {secondsInput, Kind::Seconds, "90", AppVars::freieSekunden}});
    };
    onPress(*setButton, set);
    onReturn(*priceInput, set);
    onReturn(*secondsInput, set);

    addSlide(left, Axis::X, -480);
    addSlide(right, Axis::X, 480);
    addSlide(setButton, Axis::Y, 800);
}
