#pragma once
// The stored positions, newest first: per row the date and time, the address, the
// coordinates and the accuracy as stored. Share hands the stored place (never the
// current one) to the sharing sheet, Map opens it on the web map, Delete asks first.
// After the last one is deleted the position screen follows, to store a new one; after
// Delete all the meter.
#include <memory>

#include "Screens/SavedList_Screen.hpp"

class PositionVO;

class SavedPositions_Screen : public SavedList_Screen {
public:
    SavedPositions_Screen() = default;

    std::size_t rowCount() const override;
    double rowHeight(std::size_t index) const override;

protected:
    std::string titleText() const override;
    std::shared_ptr<Inlay_Base> makeInlay(std::size_t index) const override;
    std::string reallyDeleteAllText() const override;
    void deleteAll() override;
    void build() override;
};
