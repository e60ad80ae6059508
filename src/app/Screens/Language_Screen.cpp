/*
 * Offers one button per language and returns to the driver screen. Each button carries the
 * function that puts its language in force; languageChosen() then saves and switches. Both ways
 * out call switchTo() directly instead of leaveTo(), so the groups slide in but never out.
 */
#include "Screens/Language_Screen.hpp"

#include "Main.hpp"
#include "MyGraphics/MyLargeButton.hpp"
#include "MyGraphics/MyMediumButton.hpp"
#include "MyGraphics/PlacedButton.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"

namespace {
struct Choice {
    const std::string& name;  // the language's name in the current language
    void (*apply)();
};
}  // namespace

Language_Screen::Language_Screen() : BaseScreen({ScreenKey::Driver_Screen}) {}

std::string Language_Screen::title() const { return Lang::language; }

void Language_Screen::build() {
    const std::array<Choice, kLanguages> choices = {{
        {Lang::english, &Lang::setenglish},
        {Lang::spanish, &Lang::setspanish},
        {Lang::german, &Lang::setgerman},
        {Lang::italian, &Lang::setitalian},
        {Lang::french, &Lang::setfrench},
        {Lang::portuguese, &Lang::setportuguese},
        {Lang::russian, &Lang::setrussian},
    }};
    for (std::size_t i = 0; i < kLanguages; ++i) {
        // The buttons are centred across the 480 wide canvas, with tops from 80 to 620 in steps of
        // 90, which keeps the last one above the back button.
        auto b = placedButton<MyMediumButton>(choices[i].name, (480 - MyMediumButton::kWidth) / 2,
                                              80 + 90 * static_cast<double>(i));
        b->setName(std::to_string(i + 1));
        addChild(b);
        // The function pointer is captured by value, because choices ends with build() while the
        // listener lives on.
        subs += b->addEventListener(rt::ev::Click, [this, apply = choices[i].apply](rt::Event&) {
            apply();
            languageChosen();
        });
        buttons[i] = b;
        addSlide(b, Axis::X, i % 2 == 0 ? -480 : 480);
    }

    backButton = placedButton<MyLargeButton>(Lang::back, 0, 680);
    addChild(backButton);
    subs +=
        backButton->addEventListener(rt::ev::Click, [](rt::Event&) { Main::ms->switchTo(ScreenKey::Driver_Screen); });
    addSlide(backButton, Axis::Y, 800);
}

// The new language is in force at once and saved at once, so that it stays even when
// the app is ended before any later save.
void Language_Screen::languageChosen() {
    Lang::setAppName();
    AppVars::speicherSO();
    // The switch comes after the language is set, since the driver screen reads its captions while
    // it is being built.
    Main::ms->switchTo(ScreenKey::Driver_Screen);
}
