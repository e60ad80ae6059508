/*
 * Adds up the stored routes that match a period and a driver, shows the totals with revenue
 * charts, and hands the routes out as text, CSV or GPX. Each change of period or driver goes
 * through layOut(), which has berechneWerte() refresh the selection and texts, fills the fields
 * and passes the remaining height to showCharts(). The indices in selected_ link the parts:
 * totals, charts and the CSV and GPX exports read the same ones. They point into
 * AppVars::routeArray, so they hold only as long as that array keeps its order and size.
 */
#include "Screens/Statistics_Screen.hpp"

#include <algorithm>
#include <utility>
#include <cstdio>

#include "Items/Alerts/NoStoredRoutes.hpp"
#include "Main.hpp"
#include "MyGraphics/MyLargeButton.hpp"
#include "MyGraphics/MySmallButton.hpp"
#include "MyGraphics/MyPeriod_buttonbar.hpp"
#include "MyGraphics/MyRevenueChart.hpp"
#include "MyGraphics/PlacedButton.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Overlays/Status_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/DailyRevenue.hpp"
#include "eigeneKlasse/FileHandOut.hpp"
#include "eigeneKlasse/Gpx.hpp"
#include "eigeneKlasse/RouteExport.hpp"
#include "eigeneKlasse/RoutesCsv.hpp"
#include "eigeneKlasse/RouteTotals.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/Sharing.hpp"
#include "myFields/MyTextfield.hpp"

namespace {
constexpr double kColumn = 240;
constexpr double kColumnMargin = 5;  // a long text shrinks inside its column, never into the next
constexpr double kValueLine = 31;    // one line of a value in size 25
constexpr double kLabelToValue = 24;
constexpr double kPairGap = 8;
constexpr double kChartGap = 6;

// The separator goes in front of a line once there is text before it, so there is no trailing line
// break and an empty list gives an empty string. layOut() counts these breaks to find the height.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : "\n") + l;
    return out;
}

// The field is 240 - 2 * 5 = 230 wide; the caller adds the left margin when it sets x.
std::shared_ptr<MyTextfield> inColumn(int size, rt::Color color) {
    auto tf = std::make_shared<MyTextfield>();
    tf->setAlign(rt::Align::Center);
    tf->setFieldWidth(kColumn - 2 * kColumnMargin);
    tf->setMultiline(true);
    tf->set_fontsize(size);
    tf->set_fontcolor(color);
    return tf;
}
}  // namespace

Statistics_Screen::Statistics_Screen() : BaseScreen({ScreenKey::Driver_Screen}) {
    selection_.driver = AppVars::driver_name;
}

std::string Statistics_Screen::title() const { return Lang::statistics; }

// The steps build on each other: the period decides the selection, and the selection decides the
// totals. The four texts are replaced together, so they describe the same set of routes.
void Statistics_Screen::berechneWerte() {
    selection_.period = Period::current(AppVars::historyPeriod);
    selected_ = selection_.indicesIn(AppVars::routeArray);
    const RouteTotals totals(AppVars::routeArray, selected_);
    routes = std::to_string(totals.count);
    distance = joined(totals.distanceTexts(AppVars::unit));
    time = totals.timeText();
    // The revenue, and below it how much of it was paid in cash and by card.
    std::vector<std::string> revenueLines = totals.revenueTexts(AppVars::currency);
    for (auto& paid : totals.paymentTexts(AppVars::currency)) revenueLines.push_back(std::move(paid));
    revenue = joined(revenueLines);
}

void Statistics_Screen::build() {
    periodBar = std::make_shared<MyPeriod_buttonbar>(kPeriodBarTop);
    addChild(periodBar);
    addSlide(periodBar, Axis::X, -480);
    for (PeriodKind k : MyPeriod_buttonbar::kKinds)
        subs += periodBar->addEventListener(MyPeriod_buttonbar::eventOf(k), [this, k](rt::Event&) { choose(k); });

    driverButton = placedButton<MyLargeButton>("", 0, kDriverTop);
    addChild(driverButton);
    addSlide(driverButton, Axis::Y, -50);
    subs += driverButton->addEventListener(rt::ev::Click, [this](rt::Event&) { nextDriver(); });

    // Routes and time on the left, distance and revenue on the right.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        labels[i] = inColumn(20, AppVars::black);
        values[i] = inColumn(25, AppVars::red);
        // Indices 0 and 2 land at x = 5 and indices 1 and 3 at x = 245, which makes two rows of
        // two pairs.
        const double x = (i == 0 || i == 2 ? 0 : kColumn) + kColumnMargin;
        labels[i]->setX(x);
        values[i]->setX(x);
        addChild(labels[i]);
        addChild(values[i]);
        // A label and its value get targets on opposite sides of their resting place, 480 away
        // each, so they part when sliding.
        addSlide(labels[i], Axis::X, x - 480);
        addSlide(values[i], Axis::X, x + 480);
    }
    labels[0]->setText(Lang::routes);
    labels[1]->setText(Lang::distance_travelled);
    labels[2]->setText(Lang::elapsed_time);
    labels[3]->setText(Lang::revenue);
    for (const auto& l : labels) l->set_fontcolor(AppVars::black);

    // The slide is registered for this holder, not for the charts, because showCharts() throws the
    // charts away and makes new ones at each choice.
    chartHolder_ = std::make_shared<rt::Container>();
    addChild(chartHolder_);
    addSlide(chartHolder_, Axis::X, 480);

    exportButton = placedButton<MySmallButton>(Lang::_export, 0, kExportTop);
    exportButton->set_text_color(AppVars::green);
    addChild(exportButton);
    subs += exportButton->addEventListener(rt::ev::Click, [this](rt::Event&) { exportRoutes(); });

    csvButton = placedButton<MySmallButton>("CSV", MySmallButton::kWidth, kExportTop);
    gpxButton = placedButton<MySmallButton>("GPX", 2 * MySmallButton::kWidth, kExportTop);
    // Both buttons share this set-up and differ only in the member function called. That pointer
    // is copied into the listener, as the list it comes from lives no longer than the loop.
    for (const auto& [button, handOut] :
         {std::pair{csvButton, &Statistics_Screen::exportCsv}, std::pair{gpxButton, &Statistics_Screen::exportGpx}}) {
        button->set_text_color(AppVars::green);
        addChild(button);
        subs += button->addEventListener(rt::ev::Click, [this, fn = handOut](rt::Event&) { (this->*fn)(); });
    }

    // Last, so that it lies above the export buttons that slide in beside it.
    backButton = placedButton<MyLargeButton>(Lang::back, 0, 680);
    addChild(backButton);
    subs += backButton->addEventListener(rt::ev::Click, [this](rt::Event&) { leaveTo(ScreenKey::Driver_Screen); });

    addSlide(exportButton, Axis::Y, 800);
    addSlide(csvButton, Axis::Y, 800);
    addSlide(gpxButton, Axis::Y, 800);
    addSlide(backButton, Axis::Y, 800);
    // Comes after the bar, the driver button, the fields and the chart holder exist, since it
    // writes to all of them.
    layOut();
}

void Statistics_Screen::layOut() {
    berechneWerte();
    periodBar->show(AppVars::historyPeriod);
    driverButton->set_text(selection_.driver ? *selection_.driver : Lang::all_drivers);

    // The order must match labels and values, because one index addresses all three.
    const std::array<const std::string*, 4> texts{&routes, &distance, &time, &revenue};
    // y is the top of the current row. Two rows of single-line values take 24 + 31 + 8 = 63 each,
    // so they start at 168 and 231 and the charts at 294.
    double y = kTotalsTop;
    for (std::size_t row = 0; row < 2; ++row) {
        double below = 0;
        for (std::size_t i = row * 2; i < row * 2 + 2; ++i) {
            // A value of several lines (one per unit or currency) gets their height.
            const auto lines = std::count(texts[i]->begin(), texts[i]->end(), '\n') + 1;
            values[i]->setText(*texts[i]);
            values[i]->set_fontcolor(AppVars::red);
            values[i]->setFieldHeight(kValueLine * static_cast<double>(lines));
            labels[i]->setY(y);
            values[i]->setY(y + kLabelToValue);
            // The taller pair sets the row's height: with a distance of one line and a time of
            // three, each row is measured by its own larger value, so three lines need 24 + 93 =
            // 117.
            below = std::max(below, kLabelToValue + values[i]->fieldHeight());
        }
        y += below + kPairGap;
    }
    showCharts(y);
}

// Shares the height between top and kChartsBottom among the series. The old charts leave both the
// holder and the vector first, so the two stay in step. The local revenue hides the member text of
// that name.
void Statistics_Screen::showCharts(double top) {
    chartHolder_->removeChildren();
    charts.clear();
    const DailyRevenue revenue(AppVars::routeArray, selected_, selection_.period, AppVars::currency);
    // Without a series the area stays empty. Leaving here also keeps size() - 1 from wrapping
    // around and the division from having a zero divisor.
    if (revenue.series.empty()) return;
    const double room = kChartsBottom - top;
    const double each = (room - kChartGap * static_cast<double>(revenue.series.size() - 1)) /
                        static_cast<double>(revenue.series.size());
    // Beyond the room of a readable chart each (several currencies in a short period),
    // the first currencies are charted.
    const double minHeight = 90;
    // With top at 294 the room is 316. Three series get (316 - 12) / 3, about 101 each, and all
    // are shown; four would get 74.5, so only 316 / 90 = 3 of them are. One chart is kept even
    // when the room is under 90.
    const std::size_t shown = each >= minHeight ? revenue.series.size()
                                                : std::max<std::size_t>(1, static_cast<std::size_t>(room / minHeight));
    // When series are left out, the height is worked out again for those shown: 316 / 3 - 6 is
    // about 99.3, so three charts with their gaps fill the room. The outer min keeps a chart from
    // exceeding the room.
    const double height = std::min(each >= minHeight ? each : room / static_cast<double>(shown) - kChartGap, room);
    for (std::size_t i = 0; i < shown; ++i) {
        auto chart = std::make_shared<MyRevenueChart>(revenue, i, 460, height);
        chart->setPosition(10, top + static_cast<double>(i) * (height + kChartGap));
        chartHolder_->addChild(chart);
        charts.push_back(chart);
    }
}

// The choice is stored in AppVars, so it outlasts this screen; berechneWerte() reads it back from
// there.
void Statistics_Screen::choose(PeriodKind kind) {
    AppVars::historyPeriod = kind;
    layOut();
}

void Statistics_Screen::nextDriver() {
    // The current driver, the others as their routes come, then all of them, and round again.
    const auto drivers = RouteSelection::drivers(AppVars::routeArray, AppVars::driver_name);
    // An unset driver stands for all drivers. With A and B in the list the button goes A, B, all,
    // A. front() relies on the list holding at least one name.
    if (!selection_.driver) {
        selection_.driver = drivers.front();
    } else {
        auto it = std::find(drivers.begin(), drivers.end(), *selection_.driver);
        // The iterator moves on only if the name was found. The last driver, or one no longer in
        // the list, leads to all drivers.
        if (it != drivers.end() && ++it != drivers.end())
            selection_.driver = *it;
        else
            selection_.driver.reset();
    }
    layOut();
}

// Shares every stored route, whatever period and driver are chosen; only the CSV and GPX exports
// follow the selection.
void Statistics_Screen::exportRoutes() {
    if (AppVars::routeArray.empty()) {
        NoStoredRoutes::ask();
        return;
    }
    Sharing::share(RouteExport::subject(AppVars::routeArray), RouteExport::body(AppVars::routeArray));
}

// The kind's numeric value is the index here, so the names must stay in the order of PeriodKind
// and grow with it. The date is today's local one, not that of the routes.
std::string Statistics_Screen::exportName(const char* suffix) const {
    static constexpr const char* kPeriodNames[] = {"today", "week", "month", "all"};
    const rt::LocalTime t = rt::toLocal(rt::dateSource().now());
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", t.year, t.month, t.day);
    return std::string("routes-") + kPeriodNames[static_cast<int>(selection_.period.kind())] + "-" + date + suffix;
}

bool Statistics_Screen::routesToExport() const {
    if (AppVars::routeArray.empty()) {
        NoStoredRoutes::ask();
        return false;
    }
    // An empty selection while routes are stored means that the chosen period and driver match
    // none of them.
    if (selected_.empty()) Main::ms->status_Screen->set_Status(Lang::no_routes_in_period);
    return !selected_.empty();
}

void Statistics_Screen::exportCsv() {
    if (!routesToExport()) return;
    const std::string name = exportName(".csv");
    const FileHandOut::File file{std::string("exports/") + name, RoutesCsv::of(AppVars::routeArray, selected_), name,
                                 name, RoutesCsv::kMimeType};
    // The callback captures nothing and checks Main::ms first, so it does not depend on this
    // screen still existing. A cancelled hand-out leaves the status bar as it is.
    FileHandOut::send(file, [](FileHandOut::Outcome o) {
        if (o == FileHandOut::Outcome::Cancelled || !Main::ms) return;
        Main::ms->status_Screen->set_Status(o == FileHandOut::Outcome::Sent ? Lang::export_handed_over
                                                                            : Lang::export_not_handed_over);
    });
}

void Statistics_Screen::exportGpx() {
    if (!routesToExport()) return;
    // Collects shared pointers in the order of selected_, so the routes themselves are not copied.
    // The local vector hides the member text routes.
    std::vector<std::shared_ptr<RouteVO>> routes;
    routes.reserve(selected_.size());
    for (std::size_t i : selected_) routes.push_back(AppVars::routeArray[i]);
    FileHandOut::send(gpxFileOf(routes), [](FileHandOut::Outcome o) {
        if (o == FileHandOut::Outcome::Cancelled || !Main::ms) return;
        Main::ms->status_Screen->set_Status(o == FileHandOut::Outcome::Sent ? Lang::gpx_shared : Lang::gpx_not_shared);
    });
}
