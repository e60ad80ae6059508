/*
 * Shows records supplied by a derived class as a scrolling list and handles what all such lists
 * need. The list pulls its rows from the screen itself through makeRow, so the record count must
 * be up to date before the source is set. Row events carry a row number as text, which indexOf
 * checks against the current count before it is used. Deletions go through confirm and end in
 * saving the state, then either rebuilt rows or another screen.
 */
#include "Screens/SavedList_Screen.hpp"

#include <charconv>

#include "Items/Alerts/Alert_Yes.hpp"
#include "Main.hpp"
#include "MyGraphics/MySavedRoutes_buttonbar.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Overlays/Status_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "myListinlays/Inlay_Base.hpp"
#include "myListinlays/MyList.hpp"

SavedList_Screen::SavedList_Screen() : BaseScreen({ScreenKey::Taximeter_Screen}) {}

std::string SavedList_Screen::title() const { return titleText() + " - " + std::to_string(rowCount()); }

void SavedList_Screen::build() {
    // The window's height follows from its top: 660 - 60 = 600 by default, 660 - 115 = 545 where
    // listTop() gives 115.
    list_ = std::make_shared<MyList>(kListBottom - listTop());
    list_->setY(listTop());
    addChild(list_);
    insertInlay();
    bar_ = std::make_shared<MySavedRoutes_buttonbar>();
    addSlide(list_, Axis::Y, kSlideFrom);
    addBar(bar_, kSlideFrom);  // registered last: its arrival times the switch

    subs += list_->addEventListener(EventName::select_Item, [this](rt::Event& e) {
        if (auto i = indexOf(e)) select(*i);
    });
    subs += bar_->addEventListener(EventName::Back_Click, [this](rt::Event&) { leaveTo(ScreenKey::Taximeter_Screen); });
    subs += bar_->addEventListener(EventName::Delete_all_Click, [this](rt::Event&) {
        confirm(Lang::delete_all, reallyDeleteAllText(), [this] {
            deleteAll();
            AppVars::speicherSO();
            Main::ms->switchTo(ScreenKey::Taximeter_Screen);
        });
    });
}

// The highlight is dropped and refresh() run before setSource, since makeRow reads both the
// selection and the records. It needs the screen to be owned by a shared_ptr already, so it cannot
// run in a constructor.
void SavedList_Screen::insertInlay() {
    selected_.reset();
    refresh();
    auto self = std::static_pointer_cast<SavedList_Screen>(shared_from_this());
    // The aliasing constructor makes a pointer to the RowSource base that shares ownership of the
    // whole screen.
    list_->setSource(std::shared_ptr<rt::RowSource>(self, static_cast<rt::RowSource*>(this)));
}

std::shared_ptr<rt::DisplayObject> SavedList_Screen::makeRow(std::size_t index) {
    if (index >= rowCount()) return nullptr;  // the records changed since the rows were counted
    auto row = makeInlay(index);
    row->myindex = static_cast<int>(index);
    // An empty selected_ equals no index, so without a selection the row stays plain.
    if (selected_ == index) row->showSelected();
    return row;
}

// The tint is taken off the rows made so far. If the chosen row is not made yet, rowAt gives null
// and makeRow highlights it later from selected_.
void SavedList_Screen::select(std::size_t index) {
    for (const auto& [i, row] : list_->madeRows()) std::static_pointer_cast<Inlay_Base>(row)->remove_tint();
    selected_ = index;
    if (auto row = list_->rowAt(index)) std::static_pointer_cast<Inlay_Base>(row)->select();
}

// The whole text must be a number below rowCount(): with 3 rows "2" gives 2, while "3", "2x", "-1"
// and an empty text give nullopt.
std::optional<std::size_t> SavedList_Screen::indexOf(const rt::Event& e) const {
    std::size_t i = 0;
    const char* end = e.data.data() + e.data.size();
    auto r = std::from_chars(e.data.data(), end, i);
    if (r.ec != std::errc() || r.ptr != end || i >= rowCount()) return std::nullopt;
    return i;
}

void SavedList_Screen::confirm(const std::string& header, const std::string& message, std::function<void()> onYes) {
    auto dialog = std::make_shared<Alert_Yes>();
    dialog->header = header;
    dialog->message = message;
    dialog->addEventListener(EventName::YES_Click, [weak = rt::weakOf(this), onYes = std::move(onYes)](rt::Event&) {
        // A screen left meanwhile (through the exit question's back key, say) acts no more.
        if (auto self = weak.lock(); self && self->onStage()) onYes();
    });
    Main::ms->addChild(dialog);
}

// The title is read after insertInlay, because a derived class may recount its rows in refresh().
void SavedList_Screen::recordRemoved(std::optional<ScreenKey> leaveFor) {
    AppVars::speicherSO();
    insertInlay();
    Main::ms->status_Screen->set_Status(title());
    if (leaveFor) Main::ms->switchTo(*leaveFor);
}
