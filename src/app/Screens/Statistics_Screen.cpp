#include "Screens/Statistics_Screen.hpp"

#include <algorithm>

#include "Items/Alerts/NoStoredRoutes.hpp"
#include "MyGraphics/MyLargeButton.hpp"
#include "MyGraphics/MyMediumButton.hpp"
#include "MyGraphics/PlacedButton.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/RouteExport.hpp"
#include "eigeneKlasse/RouteTotals.hpp"
#include "eigeneKlasse/Sharing.hpp"
#include "myFields/MyTextfield.hpp"

namespace {
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : "\n") + l;
    return out;
}

std::shared_ptr<MyTextfield> centred(const std::string& text, rt::Color color, double y) {
    auto tf = std::make_shared<MyTextfield>();
    tf->setAlign(rt::Align::Center);
    tf->setFieldWidth(480);
    tf->setMultiline(true);
    tf->setAutoSize(rt::AutoSize::Center);
    tf->setText(text);
    tf->set_fontcolor(color);
    tf->setY(y);
    return tf;
}
}  // namespace

Statistics_Screen::Statistics_Screen() : BaseScreen({ScreenKey::Driver_Screen}) {}

std::string Statistics_Screen::title() const { return Lang::statistics; }

void Statistics_Screen::berechneWerte() {
    const RouteTotals totals(AppVars::routeArray);
    routes = std::to_string(totals.count);
    distance = joined(totals.distanceTexts(AppVars::unit));
    time = totals.timeText();
    // The revenue, and below it how much of it was paid in cash and by card.
    std::vector<std::string> revenueLines = totals.revenueTexts(AppVars::currency);
    for (auto& paid : totals.paymentTexts(AppVars::currency)) revenueLines.push_back(std::move(paid));
    revenue = joined(revenueLines);
}

void Statistics_Screen::build() {
    berechneWerte();

    driverName = centred(AppVars::driver_name, AppVars::white, 60);
    driverName->setWordWrap(true);  // a long name takes more lines, not more width
    addChild(driverName);
    addSlide(driverName, Axis::Y, -50);

    const std::array<std::pair<const std::string*, const std::string*>, 4> pairs = {{
        {&Lang::routes, &routes},
        {&Lang::distance_travelled, &distance},
        {&Lang::elapsed_time, &time},
        {&Lang::revenue, &revenue},
    }};
    // Each pair below the one before; a value of several lines (one per unit or
    // currency) pushes the next pair down.
    double y = std::max(110.0, driverName->y() + driverName->textHeight() + 15);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        labels[i] = centred(*pairs[i].first, AppVars::black, y);
        values[i] = centred(*pairs[i].second, AppVars::red, y + 35);
        y += 35 + values[i]->textHeight() + 20;
        addChild(labels[i]);
        addChild(values[i]);
        addSlide(labels[i], Axis::X, -480);
        addSlide(values[i], Axis::X, 480);
    }

    exportButton = placedButton<MyMediumButton>(Lang::_export, (480 - MyMediumButton::kWidth) / 2, y);
    exportButton->set_text_color(AppVars::green);
    addChild(exportButton);
    subs += exportButton->addEventListener(rt::ev::Click, [this](rt::Event&) { exportRoutes(); });

    backButton = placedButton<MyLargeButton>(Lang::back, 0, 680);
    addChild(backButton);
    subs += backButton->addEventListener(rt::ev::Click, [this](rt::Event&) { leaveTo(ScreenKey::Driver_Screen); });

    addSlide(exportButton, Axis::Y, 800);
    addSlide(backButton, Axis::Y, 800);
}

void Statistics_Screen::exportRoutes() {
    if (AppVars::routeArray.empty()) {
        NoStoredRoutes::ask();
        return;
    }
    Sharing::share(RouteExport::subject(AppVars::routeArray), RouteExport::body(AppVars::routeArray));
}
