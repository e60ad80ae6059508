#include "Screens/RouteDetails_Screen.hpp"

#include <utility>

#include "Items/ReceiptChoices.hpp"
#include "Main.hpp"
#include "MyGraphics/MyCounter.hpp"
#include "MyGraphics/MyRouteDetails_buttonbar.hpp"
#include "MyGraphics/MySmallButton.hpp"
#include "MyGraphics/MyTraceView.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Sprache/Lang.hpp"
#include "VO/PositionVO.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "Screens/Overlays/Status_Screen.hpp"
#include "eigeneKlasse/Gpx.hpp"
#include "eigeneKlasse/Receipt.hpp"
#include "eigeneKlasse/TripTrace.hpp"
#include "myFields/MyTextfield.hpp"

namespace {
// "day.month.year - hh:mm:ss"; an unset date reads empty.
std::shared_ptr<MyTextfield> dateLabel(const std::optional<rt::Date>& d, double y) {
    auto tf = std::make_shared<MyTextfield>();
    tf->setPosition(10, y);
    tf->setFieldWidth(460);
    tf->setAlign(rt::Align::Left);
    tf->setText(d ? AppVars::convert_date_to_Date_fullYear(*d) + " - " + AppVars::convert_date_to_Hour_inclSecond(*d)
                  : std::string());
    tf->set_fontcolor(AppVars::black);
    return tf;
}

constexpr double kGap = 5;  // between an address and its save button
// The path takes the place of both addresses and their save buttons.
constexpr rt::Rect kTraceBox{10, 95, 460, 395};

std::shared_ptr<MySmallButton> saveButton(double y) {
    auto b = std::make_shared<MySmallButton>();
    b->setPosition(300, y);
    b->set_text(Lang::save);
    b->set_text_color(AppVars::red);
    return b;
}
}  // namespace

RouteDetails_Screen::RouteDetails_Screen() : BaseScreen({ScreenKey::SavedRoutes_Screen}) {}

std::string RouteDetails_Screen::title() const { return Lang::route_detail; }

void RouteDetails_Screen::build() {
    route = AppVars::routevo ? AppVars::routevo : std::make_shared<RouteVO>();

    startDate = dateLabel(route->startdate(), 60);
    destinationDate = dateLabel(route->zieldate(), 275);
    addChild(startDate);
    addChild(destinationDate);

    auto view = MyCounter::routeView(*route);
    startDisplay = view.start;
    destinationDisplay = view.destination;
    figures = view.figures;
    for (const auto& display : {startDisplay, destinationDisplay, figures}) addChild(display);

    saveStart = saveButton(215);
    saveDestination = saveButton(430);
    addChild(saveStart);
    addChild(saveDestination);
    // A long address keeps clear of the save button below it: it shrinks into the room above.
    for (const auto& [display, save] :
         {std::pair{startDisplay, saveStart}, std::pair{destinationDisplay, saveDestination}})
        display->adresse_tf->setFieldHeight(save->y() - kGap - display->y() - display->adresse_tf->y());
    subs += saveStart->addEventListener(rt::ev::Click, [this](rt::Event&) { savePosition(true); });
    subs += saveDestination->addEventListener(rt::ev::Click, [this](rt::Event&) { savePosition(false); });

    // Left of the save buttons: the PDF receipt beside the start, the payment beside the destination.
    choices = std::make_shared<ReceiptChoices>(route);
    choices->setPosition(20, saveStart->y());
    addChild(choices);

    buttonbar = std::make_shared<MyRouteDetails_buttonbar>();
    subs += buttonbar->addEventListener(EventName::Back_Click,
                                        [this](rt::Event&) { leaveTo(ScreenKey::SavedRoutes_Screen); });
    subs += buttonbar->addEventListener(EventName::repeipt_Click,
                                        [this](rt::Event&) { Receipt::share(*choices->route()); });
    subs += buttonbar->addEventListener(EventName::Trace_Click, [this](rt::Event&) { toggleTrace(); });
    addBar(buttonbar, 800);

    for (auto& left : std::initializer_list<std::shared_ptr<rt::DisplayObject>>{
             startDate, destinationDate, destinationDisplay, saveDestination, choices})
        addSlide(left, Axis::X, -480);
    for (auto& right : std::initializer_list<std::shared_ptr<rt::DisplayObject>>{startDisplay, saveStart, figures})
        addSlide(right, Axis::X, 480);
}

bool RouteDetails_Screen::showsTrace() const { return traceView && traceView->visible(); }

void RouteDetails_Screen::toggleTrace() {
    const bool show = !showsTrace();
    if (show && !traceView) {
        constexpr double kInset = 8;  // between the GPX button and the box's edges
        traceView = std::make_shared<MyTraceView>(kTraceBox.w, kTraceBox.h, MyTextButton::kHeight + kInset);
        traceView->setPosition(kTraceBox.x, kTraceBox.y);
        const auto trace = TripTrace::of(*route);
        traceView->show(trace);
        gpxButton = std::make_shared<MySmallButton>();
        gpxButton->set_text("GPX");  // the format's name, in every language
        gpxButton->setPosition(kTraceBox.w - MySmallButton::kWidth - kInset,
                               kTraceBox.h - MyTextButton::kHeight - kInset);
        gpxButton->setVisible(trace && !trace->points.empty());  // a path to hand out
        traceView->addChild(gpxButton);
        subs += gpxButton->addEventListener(rt::ev::Click, [this](rt::Event&) { exportGpx(); });
        addChild(traceView);
        addSlide(traceView, Axis::X, 480);  // leaves with the addresses it stands for
    }
    traceView->setVisible(show);
    for (const auto& o : std::initializer_list<std::shared_ptr<rt::DisplayObject>>{
             startDisplay, destinationDisplay, saveStart, saveDestination, destinationDate, choices})
        o->setVisible(!show);
    buttonbar->button(EventName::Trace_Click)->set_text(show ? Lang::trace_hide : Lang::trace_show);
}

// Stores the route's start or destination as a position and opens the saved positions
// at once, without a slide-out.
void RouteDetails_Screen::savePosition(bool start) {
    auto p = std::make_shared<PositionVO>();
    const RouteVO& r = *route;
    p->adresse(start ? r.startadresse() : r.zieladresse());
    p->letztlat(start ? r.startletztlat() : r.zielletzlat());
    p->letztlon(start ? r.startletztlon() : r.zielletzlon());
    p->date(start ? r.startdate() : r.zieldate());
    p->genauigkeit(start ? r.startgenauigkeit() : r.zielgenauigkeit());
    AppVars::positionarr.insert(AppVars::positionarr.begin(), p);
    AppVars::speicherSO();
    Main::ms->switchTo(ScreenKey::SavedPositions_Screen);
}

// The trip's path as GPX: saved where the driver chooses on a desktop, shared elsewhere.
void RouteDetails_Screen::exportGpx() {
    FileHandOut::send(gpxFileOf({route}), [](FileHandOut::Outcome o) {
        if (o == FileHandOut::Outcome::Cancelled || !Main::ms) return;
        Main::ms->status_Screen->set_Status(o == FileHandOut::Outcome::Sent ? Lang::gpx_shared : Lang::gpx_not_shared);
    });
}
