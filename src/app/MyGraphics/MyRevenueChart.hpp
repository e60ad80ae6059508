#pragma once
// A bar chart of one currency's revenue per day (or per month) of a period, drawn with
// the display tree's own shapes on a dark panel: the caption with the currency, one
// yellow bar per step standing on a white baseline, scaled to the highest step, whose
// amount is written at the top; under the bars the dates of the steps (each one for a
// week or less, else the first, the middle and the last).
#include <memory>
#include <string>
#include <vector>

#include "eigeneKlasse/DailyRevenue.hpp"
#include "runtime/DisplayObject.hpp"

class MyTextfield;
namespace rt {
class Shape;
}

class MyRevenueChart : public rt::Container {
public:
    static constexpr double kCaptionHeight = 26;
    static constexpr double kDatesHeight = 20;
    static constexpr int kSmallText = 15;

    // The chart of `revenue.series[series]`, `width` x `height`.
    MyRevenueChart(const DailyRevenue& revenue, std::size_t series, double width, double height);

    const std::shared_ptr<MyTextfield>& caption() const { return caption_; }
    const std::shared_ptr<MyTextfield>& peak() const { return peak_; }
    // One filled rectangle per step with revenue, and the baseline.
    const std::shared_ptr<rt::Shape>& bars() const { return bars_; }
    const std::vector<std::shared_ptr<MyTextfield>>& dates() const { return dates_; }
    // The bars' heights, one per step (0 for a step without revenue).
    const std::vector<double>& barHeights() const { return heights_; }

private:
    std::shared_ptr<MyTextfield> caption_, peak_;
    std::shared_ptr<rt::Shape> bars_;
    std::vector<std::shared_ptr<MyTextfield>> dates_;
    std::vector<double> heights_;
};
