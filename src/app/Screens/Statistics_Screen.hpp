#pragma once
// Totals of the stored routes of the chosen period and driver (count, distance, time,
// revenue), a bar chart of the revenue per day of the period (one per currency), and the
// exports: the text of every stored route to the sharing sheet, and the routes counted
// as a CSV file and as GPX to the save-as or the sharing. The period is the history's (AppVars::historyPeriod); the driver is the
// current one until the driver button names another or all of them. Distances and
// revenues of routes recorded in different units or currencies are shown apart, one
// line each.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Screens/BaseScreen.hpp"
#include "eigeneKlasse/RouteSelection.hpp"

class MySmallButton;
class MyLargeButton;
class MyTextfield;
class MyPeriod_buttonbar;
class MyRevenueChart;

class Statistics_Screen : public BaseScreen {
public:
    static constexpr double kPeriodBarTop = 55;
    static constexpr double kDriverTop = 110;
    static constexpr double kTotalsTop = 168;
    static constexpr double kExportTop = 620;
    static constexpr double kChartsBottom = 610;

    Statistics_Screen();

    // The texts of the totals, taken when the screen is built and at each choice.
    std::string routes, distance, time, revenue;

    std::shared_ptr<MyPeriod_buttonbar> periodBar;
    std::shared_ptr<MyLargeButton> driverButton;
    std::array<std::shared_ptr<MyTextfield>, 4> labels, values;  // routes, distance, time, revenue
    std::vector<std::shared_ptr<MyRevenueChart>> charts;         // one per currency
    std::shared_ptr<MySmallButton> exportButton, csvButton, gpxButton;
    std::shared_ptr<MyLargeButton> backButton;

    // The routes counted now.
    const RouteSelection& selection() const { return selection_; }

protected:
    std::string title() const override;
    void build() override;

private:
    void berechneWerte();
    void layOut();
    void showCharts(double top);
    void nextDriver();
    void choose(PeriodKind kind);
    void exportRoutes();
    // Whether there are routes to hand out; says why not (a question when none is
    // stored, the status bar when the period holds none).
    bool routesToExport() const;
    void exportCsv();
    void exportGpx();
    // The name of an export of the routes counted now: "routes-week-2026-03-18.csv".
    std::string exportName(const char* suffix) const;

    RouteSelection selection_;
    std::vector<std::size_t> selected_;
    std::shared_ptr<rt::Container> chartHolder_;
};
