/*
 * Lists the tariff plans, one row each, and handles choosing, opening and adding them. The list
 * may come from the settings while AppVars::tarifplaene is still empty, so the handlers that
 * choose or add a plan first fill the stored list. Choosing saves at once and stays here, only
 * recolouring the buttons. Opening or adding a plan sets `edited` before leaving, because the plan
 * screen reads it to know which plan to show.
 */
#include "Screens/Prices/Tariffs_Screen.hpp"

#include <algorithm>

#include "MyGraphics/MyLargeButton.hpp"
#include "MyGraphics/MyMediumButton.hpp"
#include "MyGraphics/MySmallButton.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "myFields/MyTextfield.hpp"

namespace {
// Row i starts at 60 + 130 * i: the third at 320.
constexpr double kTop = 60, kRowHeight = 130;

std::shared_ptr<MyTextfield> text(const std::string& s, int size, rt::Color color, double x, double y, double width) {
    auto tf = std::make_shared<MyTextfield>();
    tf->setFieldWidth(width);
    tf->setMultiline(true);
    tf->setPosition(x, y);
    tf->setText(s);
    tf->set_fontsize(size);
    tf->set_fontcolor(color);
    // The height is first set generously, then cut to what the text takes up. Font size and width
    // must be set before that, as the measure depends on them.
    tf->setFieldHeight(800);
    tf->setFieldHeight(tf->textHeight());
    return tf;
}

std::string clock(int minute) {
    const int h = minute / 60, m = minute % 60;
    return (h < 10 ? "0" : "") + std::to_string(h) + ":" + (m < 10 ? "0" : "") + std::to_string(m);
}
}  // namespace

std::size_t Tariffs_Screen::edited = 0;

// The index counts from 0 and the shown number from 1. The name is made up on each call and not
// stored, so it follows the language and the plan's place.
std::string Tariffs_Screen::nameOf(const TariffPlan& plan, std::size_t index) {
    return plan.name.empty() ? Lang::tariff + " " + std::to_string(index + 1) : plan.name;
}

// Builds the prices first, then `when` piece by piece, each piece adding its separator only if
// something stands before it. Days 5 with minutes 1320 and 360 add the Monday and Wednesday
// abbreviations and "22:00-06:00".
std::string Tariffs_Screen::summaryOf(const TariffPlan& p) {
    const std::string& c = AppVars::currency;
    // A flat fare stands in for base price, unit price and waiting price, so those are left out.
    std::string prices = p.flat ? Lang::flat_fare + " " + Formats::money(p.flatPrice, c)
                                : Formats::money(p.grundpreis, c) + ", " + Formats::money(p.preis, c) + "/" +
                                      AppVars::unit + ", " + Formats::money(p.wartezeit, c) + "/h";
    std::string when;
    if (p.days != 0) {
        // The days by the language's abbreviations, unless it is every day.
        if (p.days != 0x7F) {
            std::size_t at = 0;
            for (int d = 0; d < 7; ++d) {
                // find() gives npos after the last word; min() turns that into the end of the
                // text. Lang::weekdays needs seven words, since substr() throws when `at` lies
                // beyond the end.
                const std::size_t end = std::min(Lang::weekdays.find(' ', at), Lang::weekdays.size());
                if (p.days >> d & 1) when += (when.empty() ? "" : " ") + Lang::weekdays.substr(at, end - at);
                at = end + 1;
            }
        }
        // Equal minutes mean no limit to certain hours, so none are shown; a plan for every day
        // without such a limit adds nothing here.
        if (p.fromMinute != p.toMinute)
            when += (when.empty() ? "" : " ") + clock(p.fromMinute) + "-" + clock(p.toMinute);
    }
    // The cross-over matters only where waiting is charged by speed, and a flat fare has no such
    // charge.
    if (p.waitingOnlyWhenSlow && !p.flat)
        when += (when.empty() ? "" : ", ") + Lang::crossover + " " + Formats::twoDecimals(p.crossoverSpeed()) + " " +
                AppVars::maseinheitgesch;
    return when.empty() ? prices : prices + "\n" + when;
}

// Names both screens that the handlers below leave to.
Tariffs_Screen::Tariffs_Screen() : BaseScreen({ScreenKey::Units_Screen, ScreenKey::TariffPlan_Screen}) {}

std::string Tariffs_Screen::title() const { return Lang::tariff_plans; }

void Tariffs_Screen::build() {
    auto buttons = std::make_shared<rt::Container>();
    auto texts = std::make_shared<rt::Container>();
    const std::vector<TariffPlan> plans = AppVars::tariffPlans();
    // The rows index arrays of kRows, so the list must not hold more than kMaxPlans; the "new
    // plan" button is offered only below that number.
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const double top = kTop + kRowHeight * static_cast<double>(i);
        names[i] = text(nameOf(plans[i], i), 30, AppVars::black, 15, top, 290);
        summaries[i] = text(summaryOf(plans[i]), 18, AppVars::red, 15, top + 45, 300);
        texts->addChild(names[i]);
        texts->addChild(summaries[i]);

        useButtons[i] = std::make_shared<MySmallButton>();
        useButtons[i]->set_text(Lang::use);
        useButtons[i]->set_text_color(i == AppVars::tarifwahl ? AppVars::green : AppVars::white);
        useButtons[i]->setPosition(315, top);
        setButtons[i] = std::make_shared<MySmallButton>();
        setButtons[i]->set_text("Set");
        setButtons[i]->setPosition(315, top + 60);
        buttons->addChild(useButtons[i]);
        buttons->addChild(setButtons[i]);
        subs += useButtons[i]->addEventListener(rt::ev::Click, [this, i](rt::Event&) {
            // Fills the stored list, so that the index saved next points at a stored plan.
            if (AppVars::tarifplaene.empty()) AppVars::tarifplaene = AppVars::tariffPlans();
            AppVars::tarifwahl = i;
            // Recolours every row, as the earlier choice must lose its green. Rows without a plan
            // have no button, hence the null test.
            for (std::size_t k = 0; k < kRows; ++k)
                if (useButtons[k]) useButtons[k]->set_text_color(k == i ? AppVars::green : AppVars::white);
            AppVars::speicherSO();
        });
        subs += setButtons[i]->addEventListener(rt::ev::Click, [this, i](rt::Event&) {
            // Must come before leaveTo(): title and inputs of the plan screen depend on it.
            edited = i;
            leaveTo(ScreenKey::TariffPlan_Screen);
        });
    }
    if (plans.size() < TariffPlan::kMaxPlans) {
        newButton = std::make_shared<MyMediumButton>();
        newButton->set_text(Lang::new_plan);
        // Stands where the next row would begin, 10 lower: with two plans at 60 + 260 + 10 = 330.
        newButton->setPosition(120, kTop + kRowHeight * static_cast<double>(plans.size()) + 10);
        buttons->addChild(newButton);
        subs += newButton->addEventListener(rt::ev::Click, [this](rt::Event&) {
            if (AppVars::tarifplaene.empty()) AppVars::tarifplaene = AppVars::tariffPlans();
            TariffPlan copy = AppVars::tarifplaene.front();
            // Without a name of its own the copy is shown by its number, and without days it does
            // not take over by itself beside the first plan.
            copy.name.clear();
            copy.days = 0;
            AppVars::tarifplaene.push_back(copy);
            edited = AppVars::tarifplaene.size() - 1;
            // Saved before it is edited, so the new plan stays in the list even if the plan screen
            // is left without "Set".
            AppVars::speicherSO();
            leaveTo(ScreenKey::TariffPlan_Screen);
        });
    }

    backButton = std::make_shared<MyLargeButton>();
    backButton->set_text(Lang::units);
    backButton->setY(680);
    subs += backButton->addEventListener(rt::ev::Click, [this](rt::Event&) { leaveTo(ScreenKey::Units_Screen); });

    addChild(texts);
    addChild(buttons);
    addChild(backButton);
    addSlide(texts, Axis::X, -480);
    addSlide(buttons, Axis::X, 480);
    addSlide(backButton, Axis::Y, 800);
}
