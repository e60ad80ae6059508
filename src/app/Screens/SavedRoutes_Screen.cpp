#include "Screens/SavedRoutes_Screen.hpp"

#include "Main.hpp"
#include "MyGraphics/MyInlayRoute_buttonbar.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Sprache/Lang.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/FleetSender.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "eigeneKlasse/TripTrace.hpp"
#include "myListinlays/Inlay_Route.hpp"
#include "myListinlays/MyList.hpp"

namespace {
std::string dateText(const RouteVO& r) {
    return r.zieldate() ? AppVars::convert_date_to_Date_fullYear(*r.zieldate()) : std::string();
}
std::string timeOfDay(const RouteVO& r) {
    return r.zieldate() ? AppVars::convert_date_to_Hour_inclSecond(*r.zieldate()) : std::string();
}
std::string fare(const RouteVO& r) { return Formats::money(r.gesamtbetrag(), r.currency().value_or("")); }
}  // namespace

std::string SavedRoutes_Screen::titleText() const { return Lang::stored_routes; }

std::size_t SavedRoutes_Screen::rowCount() const { return AppVars::routeArray.size(); }

double SavedRoutes_Screen::rowHeight(std::size_t) const { return Inlay_Route::kHeight; }

std::shared_ptr<Inlay_Base> SavedRoutes_Screen::makeInlay(std::size_t index) const {
    const RouteVO& r = *AppVars::routeArray[index];
    auto row = std::make_shared<Inlay_Route>();
    row->datumtext = dateText(r);
    row->zeittext = timeOfDay(r);
    row->drivertext = r.drivername().value_or("");
    row->distancetext = Formats::distance(r.gefahreneStrecke(), r.unit().value_or(""));
    row->timetext = AppVars::convert_to_Zeit_String(r.gefahreneZeit());
    row->preistext = fare(r);
    return row;
}

void SavedRoutes_Screen::build() {
    SavedList_Screen::build();
    subs += list()->addEventListener(EventName::Details_Click, [this](rt::Event& e) {
        auto i = indexOf(e);
        if (!i) return;
        AppVars::routevo = AppVars::routeArray[*i];  // the record itself
        Main::ms->switchTo(ScreenKey::RouteDetails_Screen);
    });
    subs += list()->addEventListener(EventName::delete_Click, [this](rt::Event& e) {
        if (auto i = indexOf(e))
            askDelete<RouteVO>(AppVars::routeArray, *i, deleteQuestion(*AppVars::routeArray[*i]),
                               ScreenKey::Taximeter_Screen, [](const RouteVO& r) {
                                   FleetSender::get().queueDeletion(r);
                                   TripTrace::removeOf(r);
                               });
    });
}

std::string SavedRoutes_Screen::deleteQuestion(const RouteVO& route) {
    return Lang::route + "\n\n" + dateText(route) + "\n" + timeOfDay(route) + "\n\n" + fare(route);
}

std::string SavedRoutes_Screen::reallyDeleteAllText() const { return Lang::really_delete_routes; }

void SavedRoutes_Screen::deleteAll() {
    for (const auto& r : AppVars::routeArray) {
        FleetSender::get().queueDeletion(*r);
        TripTrace::removeOf(*r);
    }
    AppVars::routeArray.clear();
}
