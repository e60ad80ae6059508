/*
 * Lists AppVars::positionarr with one row per entry, so a row number is also the array index and
 * indexOf's range check covers the array access. The row's share, map and delete events are
 * handled here, reading the record at the moment of the press. Asking, saving and rebuilding the
 * rows are left to SavedList_Screen.
 */
#include "Screens/SavedPositions_Screen.hpp"

#include "MyGraphics/MyInlay_buttonbar.hpp"
#include "Sprache/Lang.hpp"
#include "VO/PositionVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "eigeneKlasse/Sharing.hpp"
#include "myListinlays/Inlay_Positions.hpp"
#include "myListinlays/MyList.hpp"

namespace {
// Unchecked: i must be below the array's size. The reference must not be kept past a deletion.
const PositionVO& at(std::size_t i) { return *AppVars::positionarr[i]; }

}  // namespace

std::string SavedPositions_Screen::titleText() const { return Lang::stored_positions; }

std::size_t SavedPositions_Screen::rowCount() const { return AppVars::positionarr.size(); }

// Heights differ with the address, so this measures the same text that makeInlay puts in the row,
// a missing address counting as empty.
double SavedPositions_Screen::rowHeight(std::size_t index) const {
    return Inlay_Positions::heightFor(at(index).adresse().value_or(""));
}

std::shared_ptr<Inlay_Base> SavedPositions_Screen::makeInlay(std::size_t index) const {
    const PositionVO& p = at(index);
    auto row = std::make_shared<Inlay_Positions>();
    // Without a stored date the row's datumtext is left as the row was created.
    if (p.date())
        row->datumtext = AppVars::convert_date_to_Date_fullYear(*p.date()) + "   " +
                         AppVars::convert_date_to_Hour_inclSecond(*p.date());
    row->adressetext = p.adresse().value_or("");
    row->infotext = "lat: " + Formats::coordinate4(p.letztlat()) + "   lon: " + Formats::coordinate4(p.letztlon()) +
                    "\n" + p.genauigkeit().value_or("");
    return row;
}

void SavedPositions_Screen::build() {
    // Must come first: list() is null until the base has built it.
    SavedList_Screen::build();
    subs += list()->addEventListener(EventName::Share_Click, [this](rt::Event& e) {
        auto i = indexOf(e);
        if (!i) return;
        auto text = Formats::positionShare(at(*i).adresse().value_or(""), at(*i).letztlat(), at(*i).letztlon());
        Sharing::share(text.subject, text.body);
    });
    subs += list()->addEventListener(EventName::Maps_Click, [this](rt::Event& e) {
        if (auto i = indexOf(e)) Sharing::open(Formats::mapLink(at(*i).letztlat(), at(*i).letztlon()));
    });
    subs += list()->addEventListener(EventName::delete_Click, [this](rt::Event& e) {
        if (auto i = indexOf(e))
            askDelete(AppVars::positionarr, *i, at(*i).adresse().value_or(""), ScreenKey::Position_Screen);
    });
}

std::string SavedPositions_Screen::reallyDeleteAllText() const { return Lang::really_delete_positions; }

// Empties just the array in memory; the listener in SavedList_Screen::build saves the state
// afterwards.
void SavedPositions_Screen::deleteAll() { AppVars::positionarr.clear(); }
