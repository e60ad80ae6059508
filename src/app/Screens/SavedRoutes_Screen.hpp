#pragma once
// The stored routes of the chosen period (today, this week, this month, all), newest
// first: per row the end date and time, driver, distance, trip time and fare, each in
// the unit and currency stored with the route, and where the trip started and ended.
// Delete asks first, Delete all takes the routes of the chosen period (all under All), Details opens the route itself on the route details screen, whose
// Back brings the list back to where it was, that row highlighted. The period stays
// chosen for the run; an empty period says so in the list.
#include <memory>
#include <vector>

#include "Screens/SavedList_Screen.hpp"
#include "eigeneKlasse/Period.hpp"

class RouteVO;
class MyPeriod_buttonbar;
class MyTextfield;

class SavedRoutes_Screen : public SavedList_Screen {
public:
    static constexpr double kPeriodBarTop = 60;
    static constexpr double kRoutesListTop = 115;

    SavedRoutes_Screen();

    std::size_t rowCount() const override;
    double rowHeight(std::size_t index) const override;

    // The stored route a row shows.
    const std::shared_ptr<RouteVO>& routeAt(std::size_t row) const;
    std::shared_ptr<MyPeriod_buttonbar> periodBar() const { return periodBar_; }
    // "No routes in this period", shown while the period holds none.
    std::shared_ptr<MyTextfield> emptyNote() const { return emptyNote_; }

    // The dialog text that asks before `route` is deleted.
    static std::string deleteQuestion(const RouteVO& route);

protected:
    std::string titleText() const override;
    std::shared_ptr<Inlay_Base> makeInlay(std::size_t index) const override;
    std::string reallyDeleteAllText() const override;
    void deleteAll() override;
    void build() override;
    double listTop() const override { return kRoutesListTop; }
    void refresh() override;

private:
    void choose(PeriodKind kind);
    void comeBackFromDetails();

    std::vector<std::size_t> shown_;  // indices in the stored routes, one per row
    std::shared_ptr<MyPeriod_buttonbar> periodBar_;
    std::shared_ptr<MyTextfield> emptyNote_;
};
