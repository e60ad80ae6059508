/*
 * Edits five saved settings as plain text. build() copies them into input fields and leave()
 * copies them back; one index ties caption, field and setting together throughout. Nothing is
 * written while the driver types, so a screen removed in another way leaves the settings as they
 * were.
 */
#include "Screens/Business_Screen.hpp"

#include "MyGraphics/MyLargeButton.hpp"
#include "MyGraphics/PlacedButton.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "myFields/MyTextInput.hpp"
#include "myFields/MyTextfield.hpp"

namespace {
constexpr double kTop = 60, kRowHeight = 118, kInputY = 34, kInputSize = 26;

// The saved settings behind the fields, in the order shown.
std::array<std::string*, Business_Screen::kFields> settings() {
    // The order must match captions(): a setting moved here alone would appear, and be saved,
    // under another caption.
    return {&AppVars::business_name, &AppVars::business_address, &AppVars::business_taxnumber,
            &AppVars::business_vehicle, &AppVars::business_licence};
}
std::array<const std::string*, Business_Screen::kFields> captions() {
    return {&Lang::company, &Lang::company_address, &Lang::tax_number, &Lang::vehicle, &Lang::licence_number};
}
}  // namespace

Business_Screen::Business_Screen() : BaseScreen({ScreenKey::Setting_Screen}) {}

std::string Business_Screen::title() const { return Lang::business_details; }

void Business_Screen::build() {
    auto group = std::make_shared<rt::Container>();
    const auto values = settings();
    const auto texts = captions();
    for (std::size_t i = 0; i < kFields; ++i) {
        // The rows start at 60, 178, 296, 414 and 532. The last input therefore spans 566 to 608
        // and ends above the button at 680.
        const double top = kTop + kRowHeight * static_cast<double>(i);
        auto label = std::make_shared<MyTextfield>();
        label->setFieldWidth(460);
        label->setAlign(rt::Align::Left);
        label->setPosition(10, top);
        label->setText(*texts[i] + ":");
        label->set_fontsize(24);
        label->set_fontcolor(AppVars::black);
        group->addChild(label);
        labels[i] = label;

        auto input = std::make_shared<MyTextInput>();
        rt::TextFormat f = input->textFormat();
        f.size = kInputSize;
        f.align = rt::Align::Left;
        input->setTextFormat(f);
        input->setFieldSize(460, kInputSize + 16);
        input->setPosition(10, top + kInputY);
        input->setText(*values[i]);
        input->setName(std::to_string(i + 1));
        group->addChild(input);
        inputs[i] = input;
    }
    addChild(group);
    addSlide(group, Axis::X, 480);

    backButton = placedButton<MyLargeButton>(Lang::back, 0, 680);
    addChild(backButton);
    subs += backButton->addEventListener(rt::ev::Click, [this](rt::Event&) { leave(); });
    addSlide(backButton, Axis::Y, 850);
}

// The first press of the way out takes every field over as it stands and saves.
void Business_Screen::leave() {
    // This must be asked before leaveTo(), which sets the state. The fields can still be edited
    // during the slide-out, but a second press then no longer copies or saves them.
    if (!leaving()) {
        const auto values = settings();
        for (std::size_t i = 0; i < kFields; ++i) *values[i] = inputs[i]->text();
        AppVars::speicherSO();
    }
    leaveTo(ScreenKey::Setting_Screen);
}
