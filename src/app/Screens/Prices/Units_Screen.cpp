/*
 * Shows the current price settings as a column of sections and opens the screen that changes each
 * one. sections() gathers label, value and target from AppVars and Lang when the screen is built;
 * build() turns each entry into a row and hands its target to the button. A new setting is
 * therefore added in sections() together with kSections, and the rows follow from it.
 */
#include "Screens/Prices/Units_Screen.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "MyGraphics/MyLargeButton.hpp"
#include "MyGraphics/MyLine.hpp"
#include "MyGraphics/MySmallButton.hpp"
#include "Sprache/Lang.hpp"
#include "Screens/Prices/Tariffs_Screen.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "eigeneKlasse/PriceInput.hpp"
#include "myFields/MyTextfield.hpp"

namespace {
// Six sections of 105 from 50 end at 680, exactly where the back button begins; a seventh would
// need a smaller height.
constexpr double kTop = 50, kSectionHeight = 105, kTextX = 175, kTextWidth = 300;

struct Section {
    std::string label, value;
    ScreenKey target;
};

// The order here is the order on the screen, and the index into setButtons, labels and values.
std::array<Section, Units_Screen::kSections> sections() {
    const std::string& c = AppVars::currency;
    const std::vector<TariffPlan> plans = AppVars::tariffPlans();
    // A stored choice past the end shows the last plan: choice 4 with two plans gives min(4, 1) =
    // 1. This needs at least one plan, as size() - 1 would wrap around with none.
    const std::size_t chosen = std::min(AppVars::tarifwahl, plans.size() - 1);
    return {{
        {Lang::currency, c, ScreenKey::Currency_Screen},
        {Lang::units, AppVars::unit, ScreenKey::Unit_Screen},
        {Lang::base_price, Formats::money(AppVars::grundpreis, c), ScreenKey::BasePrice_Screen},
        {Lang::cost_per_unit, Formats::money(AppVars::preis, c) + "/" + AppVars::unit, ScreenKey::Cost_Screen},
        {Lang::waitingprice_freeseconds,
         Formats::money(AppVars::wartezeit, c) + "/" + PriceInput::secondsText(AppVars::freieSekunden),
         ScreenKey::Waitingprice_Screen},
        {Lang::tariff_plans, Tariffs_Screen::nameOf(plans.at(chosen), chosen), ScreenKey::Tariffs_Screen},
    }};
}

// The text is measured after its size and width are set, and the field then cut to that height.
std::shared_ptr<MyTextfield> text(const std::string& s, int size, rt::Color color, double y) {
    auto tf = std::make_shared<MyTextfield>();
    tf->setFieldWidth(kTextWidth);
    tf->setMultiline(true);
    tf->setPosition(kTextX, y);
    tf->setText(s);
    tf->set_fontsize(size);
    tf->set_fontcolor(color);
    tf->setFieldHeight(800);  // every line has room: only a line too wide shrinks the text
    tf->setFieldHeight(tf->textHeight());
    return tf;
}
}  // namespace

// Holds the settings menu for the back button and each target that sections() gives; a new target
// has to be added here as well.
Units_Screen::Units_Screen()
    : BaseScreen({ScreenKey::Setting_Screen, ScreenKey::Unit_Screen, ScreenKey::Currency_Screen,
                  ScreenKey::BasePrice_Screen, ScreenKey::Cost_Screen, ScreenKey::Waitingprice_Screen,
                  ScreenKey::Tariffs_Screen}) {}

std::string Units_Screen::title() const { return Lang::units; }

void Units_Screen::build() {
    auto buttonGroup = std::make_shared<rt::Container>();
    auto ruleGroup = std::make_shared<rt::Container>();
    auto labelGroup = std::make_shared<rt::Container>();
    auto valueGroup = std::make_shared<rt::Container>();
    const auto content = sections();
    for (std::size_t i = 0; i < kSections; ++i) {
        const double top = kTop + kSectionHeight * static_cast<double>(i);
        // The rule marks the upper edge of a section, so the first has none.
        if (i > 0) {
            auto rule = std::make_shared<MyLine>();
            rule->color_line = AppVars::white;
            rule->setY(top);
            ruleGroup->addChild(rule);
        }
        auto set = std::make_shared<MySmallButton>();
        set->set_text("Set");
        // Named "1" to "6", counting from 1 where the arrays count from 0.
        set->setName(std::to_string(i + 1));
        set->setPosition(5, top + 28);
        buttonGroup->addChild(set);
        // Copied for the handler, because `content` is gone once build() returns.
        const ScreenKey target = content[i].target;
        subs += set->addEventListener(rt::ev::Click, [this, target](rt::Event&) { leaveTo(target); });
        setButtons[i] = set;

        // A two-line label is set smaller, so that label and value fit the section.
        const bool twoLines = content[i].label.find('\n') != std::string::npos;
        // The smaller label also starts higher, at 4 instead of 14, which leaves its second line
        // room above the value at 58.
        labels[i] = text(content[i].label, twoLines ? 22 : 28, AppVars::black, top + (twoLines ? 4 : 14));
        values[i] = text(content[i].value, 30, AppVars::red, top + 58);
        labelGroup->addChild(labels[i]);
        valueGroup->addChild(values[i]);
    }

    backButton = std::make_shared<MyLargeButton>();
    backButton->set_text(Lang::settings);
    backButton->setY(680);
    subs += backButton->addEventListener(rt::ev::Click, [this](rt::Event&) {
        // Saves before leaving for the settings menu.
        AppVars::speicherSO();
        leaveTo(ScreenKey::Setting_Screen);
    });

    // The parts are grouped by kind so that one slide moves a whole column: the buttons to the
    // left, rules, labels and values to the right.
    for (const auto& g : {buttonGroup, ruleGroup, labelGroup, valueGroup}) addChild(g);
    addChild(backButton);
    addSlide(backButton, Axis::Y, 800);
    addSlide(buttonGroup, Axis::X, -480);
    addSlide(ruleGroup, Axis::X, 480);
    addSlide(labelGroup, Axis::X, 480);
    addSlide(valueGroup, Axis::X, 480);
}
