#pragma once
// The stored routes, newest first: per row the end date and time, driver, distance,
// trip time and fare, each in the unit and currency stored with the route; Delete asks
// first, Details opens the route itself on the route details screen.
#include <memory>

#include "Screens/SavedList_Screen.hpp"

class RouteVO;

class SavedRoutes_Screen : public SavedList_Screen {
public:
    SavedRoutes_Screen() = default;

    std::size_t rowCount() const override;
    double rowHeight(std::size_t index) const override;

    // The dialog text that asks before `route` is deleted.
    static std::string deleteQuestion(const RouteVO& route);

protected:
    std::string titleText() const override;
    std::shared_ptr<Inlay_Base> makeInlay(std::size_t index) const override;
    std::string reallyDeleteAllText() const override;
    void deleteAll() override;
    void build() override;
};
