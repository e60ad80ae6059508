/*
 * Shows the stored routes of one period through shown_, which holds for each row an index into
 * AppVars::routeArray. A row number therefore has to pass through shown_ before it reaches the
 * array, and refresh() has to run after the period or the array changes. Opening the details
 * leaves the route and the list's offset in AppVars, where the next build of this screen picks
 * them up.
 */
#include "Screens/SavedRoutes_Screen.hpp"

#include <algorithm>
#include <unordered_set>

#include "Main.hpp"
#include "MyGraphics/MyInlayRoute_buttonbar.hpp"
#include "MyGraphics/MyPeriod_buttonbar.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Overlays/Status_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/FleetSender.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "eigeneKlasse/RouteSelection.hpp"
#include "myFields/MyTextfield.hpp"
#include "eigeneKlasse/TripTrace.hpp"
#include "myListinlays/Inlay_Route.hpp"
#include "myListinlays/MyList.hpp"

namespace {
// Date and time both come from zieldate; without one they are empty strings.
std::string dateText(const RouteVO& r) {
    return r.zieldate() ? AppVars::convert_date_to_Date_fullYear(*r.zieldate()) : std::string();
}
std::string timeOfDay(const RouteVO& r) {
    return r.zieldate() ? AppVars::convert_date_to_Hour_inclSecond(*r.zieldate()) : std::string();
}
std::string fare(const RouteVO& r) { return Formats::money(r.gesamtbetrag(), r.currency().value_or("")); }
}  // namespace

// The rows are counted before the screen is built: its title names their number.
SavedRoutes_Screen::SavedRoutes_Screen() { SavedRoutes_Screen::refresh(); }

std::string SavedRoutes_Screen::titleText() const { return Lang::stored_routes; }

std::size_t SavedRoutes_Screen::rowCount() const { return shown_.size(); }

// Two lookups, neither checked: with shown_ = {0, 2, 5}, row 1 is routeArray[2]. The reference is
// to the array's own slot, so it must not be held across an erase.
const std::shared_ptr<RouteVO>& SavedRoutes_Screen::routeAt(std::size_t row) const {
    return AppVars::routeArray[shown_[row]];
}

// The period is worked out anew on each call. The constructor calls this before build has made
// emptyNote_, hence the null check.
void SavedRoutes_Screen::refresh() {
    RouteSelection selection{Period::current(AppVars::historyPeriod), std::nullopt};
    shown_ = selection.indicesIn(AppVars::routeArray);
    if (emptyNote_) emptyNote_->setVisible(shown_.empty());
}

double SavedRoutes_Screen::rowHeight(std::size_t) const { return Inlay_Route::kHeight; }

std::shared_ptr<Inlay_Base> SavedRoutes_Screen::makeInlay(std::size_t index) const {
    const RouteVO& r = *routeAt(index);
    auto row = std::make_shared<Inlay_Route>();
    row->datumtext = dateText(r);
    row->zeittext = timeOfDay(r);
    row->drivertext = r.drivername().value_or("");
    row->distancetext = Formats::distance(r.gefahreneStrecke(), r.unit().value_or(""));
    row->timetext = AppVars::convert_to_Zeit_String(r.gefahreneZeit());
    row->preistext = fare(r);
    row->starttext = Lang::from + ": " + Formats::oneLine(r.startadresse().value_or(""));
    row->zieltext = Lang::to + ": " + Formats::oneLine(r.zieladresse().value_or(""));
    return row;
}

void SavedRoutes_Screen::build() {
    // Made before the base build, whose insertInlay calls refresh() and so can already set the
    // note's visibility.
    emptyNote_ = MyTextfield::styled(Lang::no_routes_in_period, 10, kRoutesListTop + 40, 460, 25, AppVars::white,
                                     rt::Align::Center);
    SavedList_Screen::build();
    addChild(emptyNote_);
    // The extra 40 matches the note's place below the list's top, so both travel the same way: 840
    // to 155 and 800 to 115.
    addSlide(emptyNote_, Axis::Y, kSlideFrom + 40);
    emptyNote_->setVisible(shown_.empty());

    periodBar_ = std::make_shared<MyPeriod_buttonbar>(kPeriodBarTop);
    periodBar_->show(AppVars::historyPeriod);
    addChild(periodBar_);
    addSlide(periodBar_, Axis::Y, kSlideFrom);
    for (PeriodKind k : MyPeriod_buttonbar::kKinds)
        subs += periodBar_->addEventListener(MyPeriod_buttonbar::eventOf(k), [this, k](rt::Event&) { choose(k); });

    subs += list()->addEventListener(EventName::Details_Click, [this](rt::Event& e) {
        auto i = indexOf(e);
        if (!i) return;
        AppVars::routevo = routeAt(*i);  // the record itself
        // Has to be stored before the switch; comeBackFromDetails takes it up again.
        AppVars::routesListReturn = list()->offset();
        Main::ms->switchTo(ScreenKey::RouteDetails_Screen);
    });
    // askDelete indexes the stored routes, not the rows, so the row is translated through shown_
    // first. When the period is emptied but other routes remain, the screen stays and shows the
    // note.
    subs += list()->addEventListener(EventName::delete_Click, [this](rt::Event& e) {
        if (auto i = indexOf(e))
            askDelete<RouteVO>(AppVars::routeArray, shown_[*i], deleteQuestion(*routeAt(*i)),
                               ScreenKey::Taximeter_Screen, [](const RouteVO& r) {
                                   FleetSender::get().queueDeletion(r);
                                   TripTrace::removeOf(r);
                               });
    });
    // Last, because it needs the list with its rows set to know the overflow and to highlight one.
    comeBackFromDetails();
}

// The exchange clears the stored offset even when the screen is reached from elsewhere, so an old
// one cannot take effect on a later visit.
void SavedRoutes_Screen::comeBackFromDetails() {
    const auto offset = std::exchange(AppVars::routesListReturn, std::nullopt);
    if (!offset || Main::ms->previousScreen() != ScreenKey::RouteDetails_Screen) return;
    // Offsets run from -overflow to 0: with an overflow of 300, a stored -450 becomes -300, as can
    // happen once the list has become shorter.
    list()->setOffset(std::clamp(*offset, -list()->overflow(), 0.0));
    // Compares pointers, so the same record is found even if its row has moved; if it is gone,
    // nothing is highlighted.
    for (std::size_t row = 0; row < shown_.size(); ++row)
        if (routeAt(row) == AppVars::routevo) select(row);
}

// historyPeriod is set first because insertInlay reads it through refresh(). The offset returns to
// 0 as the old one belonged to other rows, and the title comes last to carry the new count.
void SavedRoutes_Screen::choose(PeriodKind kind) {
    AppVars::historyPeriod = kind;
    periodBar_->show(kind);
    insertInlay();
    list()->setOffset(0);
    Main::ms->status_Screen->set_Status(title());
}

std::string SavedRoutes_Screen::deleteQuestion(const RouteVO& route) {
    return Lang::route + "\n\n" + dateText(route) + "\n" + timeOfDay(route) + "\n\n" + fare(route);
}

std::string SavedRoutes_Screen::reallyDeleteAllText() const { return Lang::really_delete_routes; }

void SavedRoutes_Screen::deleteAll() {
    // The routes the list shows go: those of the chosen period, every one under All.
    std::unordered_set<const RouteVO*> going;
    // Pointers are collected before anything is erased, since erasing shifts the entries and the
    // indices in shown_ would no longer fit. Indices beyond the array are skipped.
    for (std::size_t i : shown_)
        if (i < AppVars::routeArray.size()) going.insert(AppVars::routeArray[i].get());
    // The predicate runs once per entry, so each route is queued and its trace removed a single
    // time, while the record is still alive.
    std::erase_if(AppVars::routeArray, [&going](const std::shared_ptr<RouteVO>& r) {
        if (!going.contains(r.get())) return false;
        FleetSender::get().queueDeletion(*r);
        TripTrace::removeOf(*r);
        return true;
    });
}
