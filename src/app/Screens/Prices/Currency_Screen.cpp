/*
 * Offers two fixed currency words and a free text, and sends each choice through confirm(), which
 * stores it and leaves the screen. A blank own text stops before that, so the setting and the
 * screen stay as they are.
 */
#include "Screens/Prices/Currency_Screen.hpp"

#include "MyGraphics/MyMediumButton.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "myFields/MyTextInput.hpp"

std::string Currency_Screen::title() const { return Lang::currency; }

void Currency_Screen::build() {
    input = std::make_shared<MyTextInput>();
    input->setFieldWidth(300);
    input->setPosition(90, 180);
    input->setText(AppVars::currency);
    ownButton = mediumButton(Lang::own, 120, 300);
    dollarButton = mediumButton("Dollar", 120, 380);
    euroButton = mediumButton("Euro", 120, 460);
    addChild(input);
    addChild(ownButton);
    addChild(dollarButton);
    addChild(euroButton);

    // The inner lambda can capture currency by reference because confirm() runs it before
    // returning. The handlers outlive build(), so they hold their own copies of choose.
    auto choose = [this](std::string currency) { confirm([&] { AppVars::currency = std::move(currency); }); };
    auto own = [this, choose] {
        // Blanks alone would leave every amount without a visible currency.
        if (input->text().find_first_not_of(" \t") == std::string::npos) return;
        choose(input->text());
    };
    onPress(*ownButton, own);
    onReturn(*input, own);
    onPress(*dollarButton, [choose] { choose("Dollar"); });
    onPress(*euroButton, [choose] { choose("Euro"); });

    addSlide(input, Axis::X, -480);
    addSlide(dollarButton, Axis::X, -480);
    addSlide(ownButton, Axis::X, 480);
    addSlide(euroButton, Axis::X, 480);
    addTariffNote();
}
