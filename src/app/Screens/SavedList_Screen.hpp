#pragma once
// What the saved routes and saved positions screens share: the title with the number of
// stored records, the scrolling list 60 below the top with one row per record (made as
// it scrolls into view), the bottom bar, the highlight of the last pressed row, and the
// yes/no questions before a deletion. The list and the bar slide in from 800 and back
// out there; Back leaves for the meter once the bar has arrived. A deletion saves the
// state at once and rebuilds the rows, keeping the list's offset.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Screens/BaseScreen.hpp"
#include "Sprache/Lang.hpp"
#include "runtime/ScrollView.hpp"

class MyList;
class MySavedRoutes_buttonbar;
class Inlay_Base;

class SavedList_Screen : public BaseScreen, public rt::RowSource {
public:
    static constexpr double kListTop = 60;
    static constexpr double kListBottom = 660;
    static constexpr double kSlideFrom = 800;

    std::shared_ptr<MyList> list() const { return list_; }
    std::shared_ptr<MySavedRoutes_buttonbar> bar() const { return bar_; }
    // The row whose record is highlighted, if any.
    std::optional<std::size_t> selected() const { return selected_; }

    // Rebuilds the rows from the stored records; none is highlighted afterwards.
    void insertInlay();

    // rt::RowSource: one row per stored record, highlighted if it is the selected one.
    std::shared_ptr<rt::DisplayObject> makeRow(std::size_t index) final;

protected:
    SavedList_Screen();

    // Takes the records to show anew, before the rows are counted.
    virtual void refresh() {}
    // The title without the count ("Stored Routes").
    virtual std::string titleText() const = 0;
    virtual std::shared_ptr<Inlay_Base> makeInlay(std::size_t index) const = 0;
    virtual std::string reallyDeleteAllText() const = 0;
    virtual void deleteAll() = 0;

    std::string title() const final;
    void build() override;
    // Where the list's window starts; it ends at kListBottom.
    virtual double listTop() const { return kListTop; }
    // Highlights the row at `index`, and no other.
    void select(std::size_t index);

    // Asks `header` / `message` in a yes/no dialog; `onYes` runs on yes while the
    // screen is still there.
    void confirm(const std::string& header, const std::string& message, std::function<void()> onYes);
    // Asks before the record at `index` of `records` goes; on yes that record (wherever
    // it stands by then) is removed, the state saved, the rows rebuilt and the count
    // shown, and the screen of `whenEmpty` follows at once when no record is left (rows
    // of other periods count). `removing` hears of the record just before it goes.
    template <class Record>
    void askDelete(std::vector<std::shared_ptr<Record>>& records, std::size_t index, const std::string& message,
                   ScreenKey whenEmpty, std::function<void(const Record&)> removing = {}) {
        std::weak_ptr<Record> asked = records[index];
        confirm(Lang::delete_it, message, [this, &records, asked, whenEmpty, removing] {
            auto it = std::find(records.begin(), records.end(), asked.lock());
            if (asked.expired() || it == records.end()) return;
            if (removing) removing(**it);
            records.erase(it);
            recordRemoved(records.empty() ? std::optional(whenEmpty) : std::nullopt);
        });
    }
    // The index a row's notice carries, when it names a stored record.
    std::optional<std::size_t> indexOf(const rt::Event& e) const;

private:
    // `leaveFor`: the screen to show at once, when no record is left.
    void recordRemoved(std::optional<ScreenKey> leaveFor);

    std::shared_ptr<MyList> list_;
    std::shared_ptr<MySavedRoutes_buttonbar> bar_;
    std::optional<std::size_t> selected_;
};
