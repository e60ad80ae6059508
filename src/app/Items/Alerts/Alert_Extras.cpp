/*
 * Fills the dialog with two ways to change the running fare: extras with a set price and a typed
 * amount. Both end alike: a FareLine goes to TripRecorder, then answer() sends YES_Click and
 * closes the dialog. The handlers that add a line test answered() first, because a press during
 * the slide-out would otherwise add a second line. The back button only answers NO_Click and
 * leaves the fare as it is.
 */
#include "Items/Alerts/Alert_Extras.hpp"

#include "Items/Navibutton_Neu.hpp"
#include "MyGraphics/MyMediumButton.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "eigeneKlasse/PriceInput.hpp"
#include "eigeneKlasse/TripRecorder.hpp"
#include "myFields/MyTextInput.hpp"
#include "myFields/MyTextfield.hpp"
#include "runtime/Graphics.hpp"

namespace {
constexpr double kScale = 0.42;
constexpr double kLeft = 125, kRight = 355;
constexpr double kAmountY = 502;
}  // namespace

Alert_Extras::Alert_Extras() { header = Lang::extras; }

void Alert_Extras::buildButtons() {
    // The plan's extras, one a row, under its name.
    const TariffPlan& plan = AppVars::tripFare.plan();
    // Written straight to the label, which therefore has to exist before buildButtons() runs.
    messageLabel()->setText(plan.name);
    for (std::size_t i = 0; i < plan.extras.size() && i < TariffPlan::kMaxExtras; ++i) {
        // A copy for the handler, which runs long after the local `plan` has gone out of scope.
        const TariffPlan::Extra extra = plan.extras[i];
        auto b = std::make_shared<MyMediumButton>();
        b->set_text(extra.name + " " + Formats::twoDecimals(extra.price));
        // Rows are 54 apart, so the third extra (i = 2) sits at 282 + 108 = 390.
        b->setPosition(120, 282 + 54 * static_cast<double>(i));
        addChild(b);
        buttonSubs += b->addEventListener(rt::ev::Click, [this, extra](rt::Event&) {
            if (answered()) return;
            TripRecorder::get().addToFare({FareLine::Kind::Extra, extra.name, "", 1, extra.price, extra.price});
            answer(EventName::YES_Click);
        });
        extraButtons.push_back(b);
    }

    // The amount is typed black on white, on the dialog's dark ground.
    auto ground = std::make_shared<rt::Shape>();
    ground->fillRect({140, kAmountY, 200, MyTextInput::kFontSize + 10}, AppVars::white);
    addChild(ground);
    amountInput = std::make_shared<MyTextInput>();
    amountInput->setFieldWidth(200);
    amountInput->setPosition(140, kAmountY);
    amountInput->setRestrict(PriceInput::allowedCharacters(PriceInput::Kind::Price));
    amountInput->setInputHint(rt::InputHint::Decimal);
    addChild(amountInput);
    tipButton = addButton(Lang::tip, kScale, kLeft, 610);
    discountButton = addButton(Lang::discount, kScale, kRight, 610);
    buttonSubs += tipButton->addEventListener(rt::ev::Click, [this](rt::Event&) { addFree(FareLine::Kind::Tip); });
    buttonSubs +=
        discountButton->addEventListener(rt::ev::Click, [this](rt::Event&) { addFree(FareLine::Kind::Discount); });
    backButton = addAnswerButton(Lang::back, 0.5, 240, 690, EventName::NO_Click);
    setDefaultButton(backButton);
}

void Alert_Extras::addFree(FareLine::Kind kind) {
    if (answered()) return;
    const PriceInput::Reading r = PriceInput::read(amountInput->text(), PriceInput::Kind::Price);
    // An empty field is refused even if it reads as ok, and then gets the not_a_number text.
    // Returning without answer() keeps the dialog open for another try.
    if (!r.ok() || amountInput->text().empty()) {
        messageLabel()->setText(r.ok() ? Lang::not_a_number : PriceInput::refusalMessage(r, PriceInput::Kind::Price));
        return;
    }
    // A discount is booked as a negative amount: 3.5 read from the field becomes -3.5.
    const double amount = kind == FareLine::Kind::Discount ? -r.value : r.value;
    TripRecorder::get().addToFare({kind, "", "", 1, amount, amount});
    answer(EventName::YES_Click);
}
