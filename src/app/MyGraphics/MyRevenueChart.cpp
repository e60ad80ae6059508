/*
 * Builds the whole chart in the constructor from one series of a DailyRevenue and keeps the
 * labels, the bars and their heights for the accessors. The panel goes in first, then the caption
 * and the peak amount, the bars with their baseline and last the dates. Bars and dates are placed
 * by the same step width, so a date belongs to the bar above it. Nothing is redrawn later: other
 * figures need a new chart.
 */
#include "MyGraphics/MyRevenueChart.hpp"

#include <algorithm>
#include <cstdio>

#include "MyGraphics/MyDarken.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "myFields/MyTextfield.hpp"
#include "runtime/Graphics.hpp"

namespace {
constexpr double kPad = 6;

// Names a step by its start: the fifth of March reads "05.03." as a day, while a month step gives
// month and year.
std::string stepText(rt::Date start, DailyRevenue::Step step) {
    const rt::LocalTime t = rt::toLocal(start);
    char buf[32];
    if (step == DailyRevenue::Step::Day)
        std::snprintf(buf, sizeof buf, "%02d.%02d.", t.day, t.month);
    else
        std::snprintf(buf, sizeof buf, "%02d.%04d", t.month, t.year);
    return buf;
}

// The steps whose dates are written: each of a week or less, else the first, the
// middle and the last.
std::vector<std::size_t> datedSteps(std::size_t steps) {
    if (steps <= 7) {
        std::vector<std::size_t> all(steps);
        for (std::size_t i = 0; i < steps; ++i) all[i] = i;
        return all;
    }
    // For 30 steps these are 0, 15 and 29; above seven steps the three always differ.
    return {0, steps / 2, steps - 1};
}
}  // namespace

MyRevenueChart::MyRevenueChart(const DailyRevenue& revenue, std::size_t series, double width, double height) {
    const DailyRevenue::Series& s = revenue.series[series];
    auto panel = std::make_shared<MyDarken>();
    // MyDarken is drawn 480 x 800, so these ratios bring it to width x height.
    panel->setScaleX(width / 480);
    panel->setScaleY(height / 800);
    panel->setAlpha(0.3);
    addChild(panel);

    const std::string& per = revenue.step == DailyRevenue::Step::Day ? Lang::revenue_per_day : Lang::revenue_per_month;
    caption_ = MyTextfield::styled(per + " (" + s.currency + ")", kPad, 3, width - 2 * kPad, 20, AppVars::white);
    addChild(caption_);

    // At least 0: an empty series, or one without a positive amount, gives a peak of 0 and no
    // bars.
    const double peakAmount =
        s.amounts.empty() ? 0.0 : std::max(0.0, *std::max_element(s.amounts.begin(), s.amounts.end()));
    // The bars' room. Top is 26 + 15 + 2 = 43; at a height of 200 the base is 200 - 20 - 2 = 178,
    // so the highest bar is 135 tall.
    const double top = kCaptionHeight + kSmallText + 2, base = height - kDatesHeight - 2;
    peak_ = MyTextfield::styled(Formats::money(peakAmount, s.currency), kPad, kCaptionHeight, width - 2 * kPad,
                                kSmallText, AppVars::yellow, rt::Align::Right);
    addChild(peak_);

    bars_ = std::make_shared<rt::Shape>();
    const std::size_t steps = s.amounts.size();
    const double left = kPad, span = width - 2 * kPad, step = span / static_cast<double>(steps);
    // A fifth of the step stays free, but at least 1; steps narrower than 4 get no gap. At width
    // 480, 30 steps are 468 / 30 = 15.6 wide, with a gap of 3.12 and bars of 12.48.
    const double gap = step >= 4 ? std::max(1.0, step * 0.2) : 0;
    heights_.assign(steps, 0);
    for (std::size_t i = 0; i < steps; ++i) {
        // The height stays 0, and a peak of 0 never reaches the division below.
        if (peakAmount <= 0 || s.amounts[i] <= 0) continue;
        heights_[i] = (base - top) * s.amounts[i] / peakAmount;
        bars_->fillRect({left + step * static_cast<double>(i) + gap / 2, base - heights_[i], step - gap, heights_[i]},
                        AppVars::yellow);
    }
    bars_->line({left, base}, {left + span, base}, 1, AppVars::white);
    addChild(bars_);

    for (std::size_t i : datedSteps(steps)) {
        const double middle = left + step * (static_cast<double>(i) + 0.5);
        // A date stays inside the panel: the first is set from the left edge, the last to the right one.
        const bool first = i == 0 && steps > 7, last = i == steps - 1 && steps > 7;
        // Up to seven dates take their own step's width; the three of a longer period get 120, as
        // a single step may be too narrow for the text.
        const double w = steps <= 7 ? step : 120;
        // At width 480 with 30 steps, date 15 has its middle at 6 + 15.6 * 15.5 = 247.8 and so
        // starts at 187.8.
        const double x = first ? left : last ? left + span - w : middle - w / 2;
        auto date =
            MyTextfield::styled(stepText(revenue.bounds[i], revenue.step), x, base + 3, w, kSmallText, AppVars::white,
                                first  ? rt::Align::Left
                                : last ? rt::Align::Right
                                       : rt::Align::Center);
        dates_.push_back(date);
        addChild(date);
    }
}
