#include "Screens/Route_Screen.hpp"

#include "MyGraphics/MyCounter.hpp"
#include "MyGraphics/MyRoute_buttonbar.hpp"
#include "Sprache/Lang.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "Items/ReceiptChoices.hpp"
#include "eigeneKlasse/Receipt.hpp"
#include "eigeneKlasse/TripRecorder.hpp"
#include "myFields/MyTextfield.hpp"

namespace {
constexpr double kGap = 5;  // between an address and the choices below it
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

void Route_Screen::build() {
    // The trip recorded last; the summary records nothing itself, and without a
    // recorded trip it shows an empty one.
    route = TripRecorder::get().lastRecorded();
    if (!route) route = std::make_shared<RouteVO>();

    auto from = label(Lang::from + ":", 60);
    auto to = label(Lang::to + ":", 275);
    addChild(from);
    addChild(to);

    auto view = MyCounter::routeView(*route);
    startDisplay = view.start;
    destinationDisplay = view.destination;
    figures = view.figures;
    for (const auto& display : {startDisplay, destinationDisplay, figures}) addChild(display);

    // In the addresses' lower strips: the PDF receipt beside the start, the payment beside
    // the destination, where the details screen has them too.
    choices = std::make_shared<ReceiptChoices>(route);
    choices->setPosition(20, kChoicesY);
    addChild(choices);
    // A long address keeps clear of the choices below it: it shrinks into the room above.
    for (const auto& [display, top] :
         {std::pair{startDisplay, kChoicesY}, std::pair{destinationDisplay, kChoicesY + ReceiptChoices::kPaymentY}})
        display->adresse_tf->setFieldHeight(top - kGap - display->y() - display->adresse_tf->y());

    buttonbar = std::make_shared<MyRoute_buttonbar>(AppVars::routeArray.size());
    subs += buttonbar->addEventListener(EventName::Back_Click,
                                        [this](rt::Event&) { leaveTo(ScreenKey::Taximeter_Screen); });
    subs += buttonbar->addEventListener(EventName::Routes_Click,
                                        [this](rt::Event&) { leaveTo(ScreenKey::SavedRoutes_Screen); });
    subs += buttonbar->addEventListener(EventName::Receipt_Click,
                                        [this](rt::Event&) { Receipt::share(*choices->route()); });
    addBar(buttonbar, 800);

    // The labels and the destination come in from the left, start and figures from the right.
    for (auto& left : std::initializer_list<std::shared_ptr<rt::DisplayObject>>{from, to, destinationDisplay, choices})
        addSlide(left, Axis::X, -480);
    addSlide(startDisplay, Axis::X, 480);
    addSlide(figures, Axis::X, 480);
}
