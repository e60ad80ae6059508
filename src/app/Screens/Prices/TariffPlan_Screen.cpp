/*
 * Edits one tariff plan on a working copy. build() copies the plan chosen by
 * Tariffs_Screen::edited into shown_ and fills the inputs from it; the toggles then change shown_,
 * while typed text stays in the inputs. take() joins both into a local plan, and the first refused
 * value ends it before anything is stored. Only a complete plan is written through editedPlan(),
 * saved, and followed by the return to the plan list. Plan 0 also feeds the meter's own price
 * settings, so both must be written together.
 */
#include "Screens/Prices/TariffPlan_Screen.hpp"

#include "Items/Alerts/Alert_OK.hpp"
#include "Main.hpp"
#include "MyGraphics/MyLargeButton.hpp"
#include "MyGraphics/MySmallButton.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Prices/Tariffs_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "eigeneKlasse/PriceInput.hpp"
#include "myFields/MyTextInput.hpp"
#include "myFields/MyTextfield.hpp"

namespace {
// Rows start at 56 and follow every 40: the nine fields take y 56 to 376, the slow toggle 416, the
// hours 456, the days 496 and the extras 536 to 616. Another row would run into the "Set" button
// at 680.
constexpr double kTop = 56, kRow = 40, kInputX = 270, kInputWidth = 200, kFont = 22;

std::shared_ptr<MyTextfield> label(const std::string& s, double x, double y, double width) {
    auto l = std::make_shared<MyTextfield>();
    l->setFieldWidth(width);
    l->setText(s);
    l->set_fontsize(20);
    l->set_fontcolor(AppVars::black);
    l->setFieldHeight(kRow - 6);
    l->setPosition(x, y + 4);
    return l;
}

// A null `allowed` leaves the typing unrestricted and the keyboard as it is, which names need; any
// other value restricts the characters and asks for a decimal keyboard.
std::shared_ptr<MyTextInput> input(const std::string& text, const char* allowed, double x, double y, double width) {
    auto in = std::make_shared<MyTextInput>();
    // The input's own format is taken and only its size changed, so that its other properties
    // stay.
    rt::TextFormat f = in->textFormat();
    f.size = kFont;
    in->setTextFormat(f);
    in->setFieldSize(width, kRow - 6);
    in->setPosition(x, y);
    if (allowed) {
        in->setRestrict(allowed);
        in->setInputHint(rt::InputHint::Decimal);
    }
    in->setText(text);
    return in;
}

// Minutes since midnight as two-digit hours and minutes: 1320 gives "22:00", 365 gives "06:05".
// readHours() reads this form back.
std::string clock(int minute) {
    const int h = minute / 60, m = minute % 60;
    return (h < 10 ? "0" : "") + std::to_string(h) + ":" + (m < 10 ? "0" : "") + std::to_string(m);
}

// The plan being edited, the list made from the settings first where there was none.
TariffPlan& editedPlan() {
    // The reference returned must point into the stored list, so an empty list is filled first. It
    // stays valid only until that list is resized or replaced.
    if (AppVars::tarifplaene.empty()) AppVars::tarifplaene = AppVars::tariffPlans();
    // An index past the end falls back to the first plan, which also makes take() treat the edit
    // as one of plan 0.
    if (Tariffs_Screen::edited >= AppVars::tarifplaene.size()) Tariffs_Screen::edited = 0;
    return AppVars::tarifplaene[Tariffs_Screen::edited];
}
}  // namespace

TariffPlan_Screen::TariffPlan_Screen() : BaseScreen({ScreenKey::Tariffs_Screen}) {}

// Reads the list without filling the stored one. The index is held to the last plan, which needs
// tariffPlans() to return at least one: with none, size() - 1 would wrap around and at() would
// throw.
std::string TariffPlan_Screen::title() const {
    return Tariffs_Screen::nameOf(
        AppVars::tariffPlans().at(std::min(Tariffs_Screen::edited, AppVars::tariffPlans().size() - 1)),
        Tariffs_Screen::edited);
}

std::optional<std::pair<int, int>> TariffPlan_Screen::readHours(const std::string& text) {
    int h1, m1, h2, m2;
    char tail;
    // Exactly four conversions must succeed. `tail` catches anything after the span:
    // "22:00-06:00x" gives 5 and is refused, as is "22:00", which gives 2.
    if (std::sscanf(text.c_str(), "%d:%d-%d:%d%c", &h1, &m1, &h2, &m2, &tail) != 4) return std::nullopt;
    if (h1 < 0 || h1 > 23 || h2 < 0 || h2 > 24 || m1 < 0 || m1 > 59 || m2 < 0 || m2 > 59) return std::nullopt;
    // An end of 24:00 becomes minute 0: "18:00-24:00" gives 1080 and 0. A span over midnight keeps
    // its end below its start: "22:00-06:00" gives 1320 and 360.
    return std::pair{h1 * 60 + m1, (h2 * 60 + m2) % 1440};
}

void TariffPlan_Screen::build() {
    // A copy, so that the toggles can change it without touching the stored plan; leaving without
    // "Set" drops them.
    shown_ = AppVars::tariffPlans().at(std::min(Tariffs_Screen::edited, AppVars::tariffPlans().size() - 1));
    const TariffPlan& p = shown_;
    const char* price = PriceInput::allowedCharacters(PriceInput::Kind::Price);
    // In the order of the Field enum, as are the names below and the pointers in take(); a new
    // field must go into all of them at the same place. The flat fare stays empty when the plan
    // has none, since take() reads an empty input as "no flat fare".
    const std::string texts[kFields] = {
        p.name,
        Formats::number(p.grundpreis),
        Formats::number(p.preis),
        Formats::number(p.wartezeit),
        PriceInput::secondsText(p.freieSekunden),
        Formats::number(p.vatrate),
        Formats::number(p.minimum),
        Formats::number(p.roundingStep),
        p.flat ? Formats::number(p.flatPrice) : "",
    };
    const std::string names[kFields] = {Lang::tariff,       Lang::base_price,    Lang::cost_per_unit,
                                        Lang::waitingprice, Lang::free_seconds,  Lang::vat_rate,
                                        Lang::minimum_fare, Lang::rounding_step, Lang::flat_fare};
    auto left = std::make_shared<rt::Container>();
    auto right = std::make_shared<rt::Container>();
    for (int i = 0; i < kFields; ++i) {
        const double y = kTop + kRow * i;
        labels[i] = label(names[i], 10, y, 250);
        // The name takes any character and free seconds only digits; the other fields take the
        // characters PriceInput allows for a price.
        inputs[i] = input(texts[i], i == Name ? nullptr : i == FreeSeconds ? "0-9" : price, kInputX, y, kInputWidth);
        left->addChild(labels[i]);
        right->addChild(inputs[i]);
    }

    double y = kTop + kRow * static_cast<int>(kFields);
    slowButton = std::make_shared<MySmallButton>();
    slowButton->set_text(p.waitingOnlyWhenSlow ? Lang::on : Lang::off);
    slowButton->set_text_color(p.waitingOnlyWhenSlow ? AppVars::green : AppVars::white);
    slowButton->setScale(0.7);
    slowButton->setPosition(10, y);
    // The cross-over as the rates stand when the screen is built.
    slowLabel = label(Lang::waiting_only_when_slow + "\n" + Lang::crossover + " " +
                          Formats::twoDecimals(p.crossoverSpeed()) + " " + AppVars::maseinheitgesch,
                      130, y - 2, 345);
    slowLabel->setMultiline(true);
    slowLabel->set_fontsize(15);
    slowLabel->setFieldHeight(kRow);
    // Changes only shown_ and the button; the plan itself gets the choice in take().
    subs += slowButton->addEventListener(rt::ev::Click, [this](rt::Event&) {
        shown_.waitingOnlyWhenSlow = !shown_.waitingOnlyWhenSlow;
        slowButton->set_text(shown_.waitingOnlyWhenSlow ? Lang::on : Lang::off);
        slowButton->set_text_color(shown_.waitingOnlyWhenSlow ? AppVars::green : AppVars::white);
    });
    left->addChild(slowButton);
    left->addChild(slowLabel);

    y += kRow;
    left->addChild(label(Lang::hours, 10, y, 250));
    // Hours appear only when the plan has days, because a plan without days never takes over by
    // hours. The hyphen is escaped to stand for itself, unlike the one that makes 0-9 a range.
    hoursInput = input(p.days ? clock(p.fromMinute) + "-" + clock(p.toMinute) : "", "0-9:\\-", kInputX, y, kInputWidth);
    right->addChild(hoursInput);
    y += kRow;
    // The days, Monday first, as the language abbreviates them.
    std::vector<std::string> days;
    // Splits at single spaces. For "Mo Tu", `at` goes 0, 3, 6: the last word ends at size 5, and 6
    // ends the loop.
    for (std::size_t at = 0, next; at <= Lang::weekdays.size(); at = next + 1) {
        next = Lang::weekdays.find(' ', at);
        if (next == std::string::npos) next = Lang::weekdays.size();
        days.push_back(Lang::weekdays.substr(at, next - at));
    }
    for (std::size_t d = 0; d < dayButtons.size(); ++d) {
        auto& b = dayButtons[d];
        b = std::make_shared<MySmallButton>();
        b->set_text(d < days.size() ? days[d] : "");
        b->setScale(0.4);
        b->setPosition(10 + 66 * static_cast<double>(d), y + 4);
        // Bit d stands for day d, Monday being bit 0: Monday and Wednesday make 1 + 4 = 5.
        b->set_text_color(p.days >> d & 1 ? AppVars::green : AppVars::white);
        subs += b->addEventListener(rt::ev::Click, [this, d](rt::Event&) {
            // Flips this day alone: with days at 5, a press on Wednesday (d = 2) gives 5 ^ 4 = 1,
            // Monday only. `d` is captured by value because the handler outlives the loop.
            shown_.days ^= 1 << d;
            dayButtons[d]->set_text_color(shown_.days >> d & 1 ? AppVars::green : AppVars::white);
        });
        left->addChild(b);
    }

    y += kRow;
    left->addChild(label(Lang::extras, 10, y, 115));
    for (std::size_t e = 0; e < kExtraRows; ++e, y += kRow) {
        // Rows beyond the plan's extras start empty, ready for new ones.
        const bool has = e < p.extras.size();
        extraNames[e] = input(has ? p.extras[e].name : "", nullptr, 130, y, 200);
        extraPrices[e] = input(has ? Formats::number(p.extras[e].price) : "", price, 340, y, 130);
        right->addChild(extraNames[e]);
        right->addChild(extraPrices[e]);
    }

    setButton = std::make_shared<MyLargeButton>();
    setButton->set_text("Set");
    setButton->setY(680);
    subs += setButton->addEventListener(rt::ev::Click, [this](rt::Event&) { take(); });

    addChild(left);
    addChild(right);
    addChild(setButton);
    addSlide(left, Axis::X, -480);
    addSlide(right, Axis::X, 480);
    addSlide(setButton, Axis::Y, 800);
}

void TariffPlan_Screen::take() {
    // Starting from shown_ brings in the toggles and keeps whatever the inputs below don't
    // overwrite.
    TariffPlan p = shown_;
    p.name = inputs[Name]->text();
    // Indexed by Field. The name has no number, so its place is null and the loop starts at Base.
    double* prices[] = {nullptr,    &p.grundpreis, &p.preis,        &p.wartezeit, &p.freieSekunden,
                        &p.vatrate, &p.minimum,    &p.roundingStep, &p.flatPrice};
    for (int i = Base; i < kFields; ++i) {
        // An emptied number counts as 0 instead of being refused.
        const std::string text = inputs[i]->text().empty() ? "0" : inputs[i]->text();
        const auto kind = i == FreeSeconds ? PriceInput::Kind::Seconds : PriceInput::Kind::Price;
        const PriceInput::Reading r = PriceInput::read(text, kind);
        // Leaves before editedPlan() is touched, so values already read are dropped with the local
        // copy.
        if (!r.ok()) return refuse(labels[i]->text() + ": " + PriceInput::refusalMessage(r, kind));
        *prices[i] = r.value;
    }
    // Both an empty input and a typed 0 switch the flat fare off.
    p.flat = !inputs[Flat]->text().empty() && p.flatPrice > 0;
    if (hoursInput->text().empty()) {
        // Without hours the selected days are cleared too, and the plan is left to be chosen by
        // hand.
        p.days = 0;
    } else {
        const auto hours = readHours(hoursInput->text());
        if (!hours) return refuse(Lang::hours + ": " + Lang::not_a_number);
        p.fromMinute = hours->first;
        p.toMinute = hours->second;
        if (p.days == 0) p.days = 0x7F;  // hours without days: every day
    }
    // The extras are rebuilt from the rows. A row without a name is skipped and its price not even
    // read, so clearing the name removes the extra; a name without a price costs 0.
    p.extras.clear();
    for (std::size_t e = 0; e < kExtraRows; ++e) {
        if (extraNames[e]->text().empty()) continue;
        const PriceInput::Reading r =
            PriceInput::read(extraPrices[e]->text().empty() ? "0" : extraPrices[e]->text(), PriceInput::Kind::Price);
        if (!r.ok())
            return refuse(extraNames[e]->text() + ": " + PriceInput::refusalMessage(r, PriceInput::Kind::Price));
        p.extras.push_back({extraNames[e]->text(), r.value});
    }
    // The first write to the stored list, reached only when every value has been accepted.
    editedPlan() = p;
    if (Tariffs_Screen::edited == 0) {
        // The first plan's prices are the meter's own settings.
        AppVars::grundpreis = p.grundpreis;
        AppVars::preis = p.preis;
        AppVars::wartezeit = p.wartezeit;
        AppVars::freieSekunden = p.freieSekunden;
    }
    // Saved after both the plan and the settings are set, so that the stored state holds them in
    // agreement.
    AppVars::speicherSO();
    leaveTo(ScreenKey::Tariffs_Screen);
}

// The dialog goes on Main::ms, over the screen, whose inputs and toggles keep what was entered.
void TariffPlan_Screen::refuse(const std::string& message) {
    auto dialog = std::make_shared<Alert_OK>();
    dialog->message = message;
    Main::ms->addChild(dialog);
}
