/*
 * Shared base of the screens that change a tariff setting: it makes their controls, wires their
 * events and carries a typed value to the settings. A press or Return leads to take(), which reads
 * the inputs and ends either in confirm(), which stores and leaves, or in refuse(), which keeps
 * the screen open under a dialog.
 */
#include "Screens/Prices/PriceSetting_Screen.hpp"

#include "Items/Alerts/Alert_OK.hpp"
#include "Main.hpp"
#include "MyGraphics/MyMediumButton.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/TripRecorder.hpp"
#include "myFields/MyTextInput.hpp"
#include "myFields/MyTextfield.hpp"
#include "runtime/Stage.hpp"

PriceSetting_Screen::PriceSetting_Screen() : BaseScreen({ScreenKey::Units_Screen}) {}

std::shared_ptr<MyTextInput> PriceSetting_Screen::numberInput(PriceInput::Kind kind, const std::string& text,
                                                              double width, double centreX, double y) {
    auto input = std::make_shared<MyTextInput>();
    input->setFieldWidth(width);
    // The caller gives the middle, the input needs its left edge: width 300 around 240 starts at
    // 90.
    input->setPosition(centreX - width / 2, y);
    input->setRestrict(PriceInput::allowedCharacters(kind));
    input->setInputHint(kind == PriceInput::Kind::Price ? rt::InputHint::Decimal : rt::InputHint::Digits);
    input->setText(text);
    return input;
}

std::shared_ptr<MyMediumButton> PriceSetting_Screen::mediumButton(const std::string& text, double x, double y) {
    auto b = std::make_shared<MyMediumButton>();
    b->set_text(text);
    b->setPosition(x, y);
    return b;
}

std::shared_ptr<MyTextfield> PriceSetting_Screen::blackLabel(const std::string& text, int size, double x, double y,
                                                             double width) {
    auto l = std::make_shared<MyTextfield>();
    l->setFieldWidth(width);
    l->setAlign(rt::Align::Center);
    l->setText(text);
    l->set_fontsize(size);
    l->set_fontcolor(AppVars::black);
    l->setPosition(x, y);
    return l;
}

// Adds nothing while the recorder is idle. The state is read once, when build() calls this, so a
// later change does not add or remove the note.
void PriceSetting_Screen::addTariffNote() {
    if (TripRecorder::get().state() == TripRecorder::State::Idle) return;
    auto note = blackLabel(Lang::tariff_next_trip, 24, 10, 600, 460);
    addChild(note);
    addSlide(note, Axis::Y, 800);
}

void PriceSetting_Screen::onPress(rt::DisplayObject& target, std::function<void()> fn) {
    subs += target.addEventListener(rt::ev::Click, [fn = std::move(fn)](rt::Event&) { fn(); });
}

void PriceSetting_Screen::onReturn(MyTextInput& input, std::function<void()> fn) {
    subs += input.addEventListener(rt::ev::KeyDown, [fn = std::move(fn)](rt::Event& e) {
        if (e.keyCode == rt::kReturnKey || e.keyCode == rt::kEnterKey) fn();
    });
}

// Reads every input before writing any setting: if the second of two values is refused, the first
// setting keeps its old value too. The first refusal ends the reading, so one dialog appears at a
// time.
void PriceSetting_Screen::take(const std::vector<TypedValue>& values) {
    std::vector<double> read;
    for (const auto& v : values) {
        // The default goes into the field itself, so the driver sees the value that is then read
        // like typed text.
        if (v.input->text().empty()) v.input->setText(v.whenEmpty);
        const PriceInput::Reading r = PriceInput::read(v.input->text(), v.kind);
        if (!r.ok()) {
            refuse(v.input, PriceInput::refusalMessage(r, v.kind));
            return;
        }
        read.push_back(r.value);
    }
    confirm([&] {
        for (std::size_t i = 0; i < values.size(); ++i) values[i].setting = read[i];
    });
}

// The order matters: apply() must change the settings before speicherSO() is called, or the old
// values would be the ones at hand for saving.
void PriceSetting_Screen::confirm(const std::function<void()>& apply) {
    apply();
    AppVars::speicherSO();
    leaveTo(ScreenKey::Units_Screen);
}

void PriceSetting_Screen::refuse(const std::shared_ptr<MyTextInput>& input, const std::string& message) {
    // Keys and the keyboard are not for the input beneath the dialog.
    if (input->stage()) input->stage()->setFocus(nullptr);
    auto dialog = std::make_shared<Alert_OK>();
    dialog->message = message;
    // Once the dialog has gone, the refused input has the focus again for the correction.
    dialog->addEventListener(EventName::Removed_Complete, [weak = std::weak_ptr<MyTextInput>(input)](rt::Event&) {
        // The listener holds the input weakly and checks its stage, so a dialog closed after the
        // input has gone moves no focus.
        auto field = weak.lock();
        if (field && field->stage()) field->stage()->setFocus(field);
    });
    Main::ms->addChild(dialog);
}
