#include "Screens/Route_Screen.hpp"

#include "MyGraphics/MyCounter.hpp"
#include "MyGraphics/MyRoute_buttonbar.hpp"
#include "Sprache/Lang.hpp"
#include "VO/PositionVO.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Receipt.hpp"
#include "eigeneKlasse/Zeitcounter.hpp"
#include "myFields/MyTextfield.hpp"

namespace {
std::shared_ptr<MyTextfield> label(const std::string& text, double y) {
    auto tf = std::make_shared<MyTextfield>();
    tf->setPosition(10, y);
    tf->setFieldWidth(460);
    tf->setText(text);
    tf->set_fontcolor(AppVars::black);
    return tf;
}
}  // namespace

Route_Screen::Route_Screen() : BaseScreen({ScreenKey::Taximeter_Screen, ScreenKey::SavedRoutes_Screen}) {}

std::string Route_Screen::title() const { return Lang::route; }

// The record keeps the tariff and the unit in force, and the distance as shown in that
// unit, so that a later change of the settings does not alter a finished trip.
std::shared_ptr<RouteVO> Route_Screen::recordTrip() {
    auto r = std::make_shared<RouteVO>();
    const PositionVO& s = *AppVars::startadressevo;
    const PositionVO& z = *AppVars::zieladressevo;
    r->startadresse(s.adresse());
    r->startgenauigkeit(s.genauigkeit());
    r->startdate(s.date());
    r->startletztlat(s.letztlat());
    r->startletztlon(s.letztlon());
    r->zieladresse(z.adresse());
    r->zielgenauigkeit(z.genauigkeit());
    r->zieldate(z.date());
    r->zielletzlat(z.letztlat());
    r->zielletzlon(z.letztlon());
    r->currency(AppVars::currency);
    r->unit(AppVars::unit);
    r->baseprice(AppVars::grundpreis);
    r->cost(AppVars::preis);
    r->waitingprice(AppVars::wartezeit);
    r->freeseconds(AppVars::freieSekunden);
    r->drivername(AppVars::driver_name);
    r->gesamtbetrag(AppVars::gesamtbetrag);
    r->gefahreneStrecke(AppVars::anzeigestrecke);
    r->gefahreneZeit(AppVars::zeitzaehler ? AppVars::zeitzaehler->vergangeneSekunden() : 0);
    r->driver_id(0);
    r->distancerule(Odometer::storedName(AppVars::tripRule()));
    r->fixshare(AppVars::tripFixShare());
    return r;
}

void Route_Screen::build() {
    // Saved at once: the record is the trip's only copy once the meter is reset.
    route = recordTrip();
    AppVars::routeArray.insert(AppVars::routeArray.begin(), route);
    AppVars::speicherSO();

    auto from = label(Lang::from + ":", 60);
    auto to = label(Lang::to + ":", 275);
    addChild(from);
    addChild(to);

    auto view = MyCounter::routeView(*route);
    startDisplay = view.start;
    destinationDisplay = view.destination;
    figures = view.figures;
    for (const auto& display : {startDisplay, destinationDisplay, figures}) addChild(display);

    buttonbar = std::make_shared<MyRoute_buttonbar>(AppVars::routeArray.size());
    subs += buttonbar->addEventListener(EventName::Back_Click,
                                        [this](rt::Event&) { leaveTo(ScreenKey::Taximeter_Screen); });
    subs += buttonbar->addEventListener(EventName::Routes_Click,
                                        [this](rt::Event&) { leaveTo(ScreenKey::SavedRoutes_Screen); });
    // The receipt is of the newest stored route, which is this trip's.
    subs += buttonbar->addEventListener(EventName::Receipt_Click, [](rt::Event&) {
        if (!AppVars::routeArray.empty()) Receipt::share(*AppVars::routeArray.front());
    });
    addBar(buttonbar, 800);

    // The labels and the destination come in from the left, start and figures from the right.
    for (auto& left : std::initializer_list<std::shared_ptr<rt::DisplayObject>>{from, to, destinationDisplay})
        addSlide(left, Axis::X, -480);
    addSlide(startDisplay, Axis::X, 480);
    addSlide(figures, Axis::X, 480);
}
