#include "Screens/Limit_Screen.hpp"

#include <algorithm>
#include <cmath>

#include "Main.hpp"
#include "MyGraphics/MyMediumButton.hpp"
#include "MyGraphics/PlacedButton.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "myFields/MyTextfield.hpp"

Limit_Screen::Limit_Screen() : BaseScreen({ScreenKey::Taximeter_Screen}) {}

std::string Limit_Screen::title() const { return Lang::limit; }

void Limit_Screen::build() {
    value = std::make_shared<MyTextfield>();
    value->setAlign(rt::Align::Center);
    value->setFieldWidth(480);
    value->setY(300);
    addChild(value);
    // Under the figures, above the minus button.
    unit = MyTextfield::styled(AppVars::maseinheitgesch, 0, 460, 480, 28, AppVars::black, rt::Align::Center);
    addChild(unit);

    activateButton = placedButton<MyMediumButton>("", 240, 680);
    backButton = placedButton<MyMediumButton>(Lang::back, 0, 680);
    audioButton = placedButton<MyMediumButton>("", 120, 120);
    plusButton = placedButton<MyMediumButton>("+", 120, 240);
    minusButton = placedButton<MyMediumButton>("-", 120, 500);
    for (const auto& b : {activateButton, backButton, audioButton, plusButton, minusButton}) addChild(b);
    showLimit();
    showAudio();

    subs += plusButton->addEventListener(rt::ev::Click, [this](rt::Event&) { step(kStep); });
    subs += minusButton->addEventListener(rt::ev::Click, [this](rt::Event&) { step(-kStep); });
    subs += audioButton->addEventListener(rt::ev::Click, [this](rt::Event&) { toggleAudio(); });
    subs += activateButton->addEventListener(rt::ev::Click, [this](rt::Event&) {
        if (!backPressed_) toggleActive();
    });
    subs += backButton->addEventListener(rt::ev::Click, [this](rt::Event&) {
        if (backPressed_) return;
        backPressed_ = true;
        leaveTo(ScreenKey::Taximeter_Screen);
    });

    for (const auto& b : {backButton, minusButton, plusButton}) addSlide(b, Axis::X, -240);
    addSlide(activateButton, Axis::X, 480);
    addSlide(audioButton, Axis::Y, -MyMediumButton::kHeight);
    addSlide(value, Axis::X, 480);
    addSlide(unit, Axis::X, 480);
}

double Limit_Screen::converted(double limit, double factor) {
    const double from = std::isfinite(limit) ? limit : kDefault;
    return std::clamp(std::round(from * factor / kStep) * kStep, kLowest, kHighest);
}

// Every press of plus or minus activates the limit, also when the value is at its end.
// A stored limit that is no number counts from the default; one outside the range comes
// back to its nearer end, so that the buttons never leave it stuck there.
void Limit_Screen::step(double by) {
    const double from = std::isfinite(AppVars::speed_limit) ? AppVars::speed_limit : kDefault;
    AppVars::speed_limit = std::clamp(from + by, kLowest, kHighest);
    AppVars::is_speed_limit = true;
    showLimit();
}

void Limit_Screen::toggleActive() {
    AppVars::is_speed_limit = !AppVars::is_speed_limit;
    showLimit();
}

void Limit_Screen::toggleAudio() {
    AppVars::gwarnungakust = !AppVars::gwarnungakust;
    showAudio();
}

void Limit_Screen::showLimit() {
    const bool on = AppVars::is_speed_limit;
    value->setText(Formats::speed(AppVars::speed_limit));
    value->set_fontsize(150);
    value->set_bold(true);
    value->set_fontcolor(on ? AppVars::red : AppVars::black);
    activateButton->set_text(on ? Lang::on : Lang::off);
    activateButton->set_text_color(on ? AppVars::red : AppVars::white);
}

void Limit_Screen::showAudio() {
    const bool on = AppVars::gwarnungakust;
    audioButton->set_text("Audio " + (on ? Lang::on : Lang::off));
    audioButton->set_text_color(on ? AppVars::yellow : AppVars::white);
}

// Saved once the next screen has taken this one's place; when the whole application
// leaves the display (it is ended), the screen is still the current one and nothing is
// saved here.
void Limit_Screen::discarded() {
    if (Main::ms && Main::ms->currentScreen().get() != this) AppVars::speicherSO();
}
