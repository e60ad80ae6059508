#include "Screens/Taximeter_Screen.hpp"

#include "Items/Alerts/Alert_OK.hpp"
#include "Items/Alerts/Alert_Yes.hpp"
#include "Main.hpp"
#include "MyGraphics/MyCounter.hpp"
#include "MyGraphics/MySpeedSchild.hpp"
#include "MyGraphics/MyTaxi_buttonbar_oben.hpp"
#include "MyGraphics/MyTaxi_buttonbar_unten.hpp"
#include "MyGraphics/MyTaxischild.hpp"
#include "MyGraphics/MyTextButton.hpp"
#include "MyGraphics/Tweening.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Overlays/Status_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "VO/PositionVO.hpp"
#include "eigeneKlasse/Adress_Request.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "eigeneKlasse/Ticker.hpp"
#include "eigeneKlasse/Zeitcounter.hpp"
#include "myFields/MyTextfield.hpp"
#include "runtime/Date.hpp"

namespace {
constexpr double kToggleSeconds = 0.3;

void showDialog(const std::shared_ptr<Alert_Base>& dialog) { Main::ms->addChild(dialog); }
}  // namespace

std::uint64_t Taximeter_Screen::trip_ = 0;
std::weak_ptr<Taximeter_Screen> Taximeter_Screen::awaitingDestination_;
std::weak_ptr<Taximeter_Screen> Taximeter_Screen::summaryDue_;

bool Taximeter_Screen::summaryDue() {
    auto s = summaryDue_.lock();
    return s && Main::ms && s->flagged(ScreenKey::Route_Screen);
}

Taximeter_Screen::Taximeter_Screen()
    : BaseScreen(
          {ScreenKey::Setting_Screen, ScreenKey::Limit_Screen, ScreenKey::Position_Screen, ScreenKey::Route_Screen}),
      anzeigetimer(rt::platform().stage->clock(), kAddressShownMs) {
    anzeigetimer.addEventListener(rt::ev::Timer, [this](rt::Event&) { endAddressDisplay(); });
}

Taximeter_Screen::~Taximeter_Screen() = default;

std::string Taximeter_Screen::title() const { return Lang::appname; }

void Taximeter_Screen::build() {
    subs += Main::ticker->addEventListener(EventName::tick, [this](rt::Event&) { refreshDisplay(); });

    count = std::make_shared<MyCounter>();
    addChild(count);
    count->set_visible(true);

    nametf = std::make_shared<MyTextfield>();
    nametf->setPosition(50, 130);
    nametf->setFieldWidth(200);
    nametf->setMultiline(true);
    nametf->setWordWrap(true);
    nametf->setText(AppVars::driver_name);
    nametf->set_fontcolor(AppVars::black);
    nametf->setFieldHeight(200);
    addChild(nametf);

    // The holder's picture is always stretched to 480 x 800.
    imageholder = Main::ms->background_holder;
    imageholder->setPosition(300, 110);
    imageholder->setScaleX(AppVars::driver_img_width / 480);
    imageholder->setScaleY(AppVars::driver_img_heigth / 800);
    addChild(imageholder);

    mySpeedSchild = std::make_shared<MySpeedSchild>();
    mySpeedSchild->mylimit->setVisible(AppVars::is_speed_limit);
    mySpeedSchild->setVisible(false);
    addChild(mySpeedSchild);

    mytaxischild = std::make_shared<MyTaxischild>();
    mytaxischild->setVisible(false);
    addChild(mytaxischild);

    buttonbar_oben = std::make_shared<MyTaxi_buttonbar_oben>();
    subs += buttonbar_oben->addEventListener(EventName::Positon_Click,
                                             [this](rt::Event&) { leaveTo(ScreenKey::Position_Screen); });
    subs += buttonbar_oben->addEventListener(EventName::Speed_Click, [this](rt::Event&) { on_Speed_Click(); });
    subs += buttonbar_oben->addEventListener(EventName::Limit_Click,
                                             [this](rt::Event&) { leaveTo(ScreenKey::Limit_Screen); });
    buttonbar_oben->limit_btn->set_text_color(AppVars::is_speed_limit ? AppVars::red : AppVars::white);
    buttonbar_oben->speed_btn->set_text_color(AppVars::speedschild_shown ? AppVars::green : AppVars::white);

    buttonbar_unten = std::make_shared<MyTaxi_buttonbar_unten>();
    subs += buttonbar_unten->addEventListener(EventName::Setting_Click,
                                              [this](rt::Event&) { leaveTo(ScreenKey::Setting_Screen); });
    subs += buttonbar_unten->addEventListener(EventName::start_Click, [this](rt::Event&) { on_start_Click(); });
    subs += buttonbar_unten->addEventListener(EventName::reset_Click, [this](rt::Event&) { on_reset_Click(); });

    addBar(buttonbar_unten);
    addBar(buttonbar_oben);
    (AppVars::speedschild_shown ? static_cast<rt::DisplayObject&>(*mySpeedSchild) : *mytaxischild).setVisible(true);
    addSlide(mySpeedSchild, Axis::X, 480, -480);
    addSlide(mytaxischild, Axis::X, 480, -480);
    addSlide(imageholder, Axis::X, 480);
    addSlide(count, Axis::X, -480, 480);
    addSlide(nametf, Axis::X, -250);

    check_recording();
    // A screen built while a trip runs can pause it; otherwise the middle button resets.
    setMiddleButton(AppVars::recording);
    refreshDisplay();
}

// ---- display ----

void Taximeter_Screen::refreshDisplay() {
    if (!mySpeedSchild) return;
    mySpeedSchild->mySpeed->setText(Formats::speed(AppVars::anzeigespeed));
    mySpeedSchild->mySpeed->set_fontcolor(AppVars::gcolor);
    mySpeedSchild->myMaseinheit->setText(AppVars::maseinheitgesch);
    mySpeedSchild->myMaseinheit->set_fontcolor(AppVars::black);
}

void Taximeter_Screen::on_Speed_Click() {
    if (!mySpeedSchild) {  // not built yet: the next build shows the chosen sign
        AppVars::speedschild_shown = !AppVars::speedschild_shown;
        return;
    }
    mySpeedSchild->setVisible(true);
    mytaxischild->setVisible(true);
    auto& tweens = appTweens();
    if (AppVars::speedschild_shown) {
        buttonbar_oben->speed_btn->set_text_color(AppVars::white);
        AppVars::speedschild_shown = false;
        tweens.to(mySpeedSchild, kToggleSeconds, {.x = -480});
        mytaxischild->setX(0);
        tweens.fromTo(mytaxischild, kToggleSeconds, {.x = 480}, {.x = 0});
    } else {
        buttonbar_oben->speed_btn->set_text_color(AppVars::green);
        AppVars::speedschild_shown = true;
        mySpeedSchild->setPosition(0, 0);
        tweens.fromTo(mySpeedSchild, kToggleSeconds, {.x = 480}, {.x = 0});
        tweens.to(mytaxischild, kToggleSeconds, {.x = -480});
    }
}

void Taximeter_Screen::overLimitSwitch() {
    if (AppVars::gcolor != AppVars::red || !AppVars::darfSpeedanzeigen || AppVars::speedschild_shown) return;
    AppVars::darfSpeedanzeigen = false;
    if (Main::ms && Main::ms->taximeter_Screen)
        Main::ms->taximeter_Screen->on_Speed_Click();
    else
        AppVars::speedschild_shown = true;
}

void Taximeter_Screen::check_recording() {
    auto& b = buttonbar_unten->start_btn;
    b->set_text(AppVars::recording ? Lang::stop : Lang::start);
    b->set_text_color(AppVars::recording ? AppVars::red : AppVars::white);
    Main::ms->status_Screen->set_record(AppVars::recording);
}

void Taximeter_Screen::setMiddleButton(bool breakable) {
    auto& b = buttonbar_unten->reset_btn;
    b->set_text(breakable ? Lang::_break : Lang::reset);
    b->set_text_color(breakable ? AppVars::green : AppVars::white);
}

// ---- trip ----

void Taximeter_Screen::on_start_Click() {
    if (!AppVars::gpsstatus && AppVars::mode == "mobile") {
        auto dialog = std::make_shared<Alert_OK>();
        dialog->header = "GPS";
        dialog->message = Lang::please_check_gps;
        showDialog(dialog);
        return;
    }
    // The stopped trip's summary is on its way and records the meter as it stands.
    if (summaryDue()) return;
    // A trip on a break is still running: the button reads "Stop" and stops it.
    if (AppVars::recording || AppVars::berechnunglaueft) {
        stopTrip();
        return;
    }
    // A stopped trip still waiting for its destination is recorded now, without the
    // address, and its summary comes; the next trip starts from there.
    if (auto waiting = awaitingDestination_.lock()) {
        waiting->onLookupOutcome(Role::Destination, trip_, false);
        return;
    }
    startTrip();
}

void Taximeter_Screen::startTrip() {
    ++trip_;
    destinationDone_ = false;
    // The start position reads its coordinates until (unless) its address comes.
    fillPosition(*AppVars::startadressevo, noAddressText(AppVars::letztlat, AppVars::letztlon));
    startadresse = true;
    startLookup(Role::Start);
    AppVars::berechnunglaueft = true;
    AppVars::anzeigestrecke = 0;
    AppVars::strecke = 0;
    // A reference point left far behind before the trip is not where the trip starts.
    AppVars::jumpReferenceToTripStart();
    AppVars::startTripMeasure();
    AppVars::zeitzaehler->reset();
    AppVars::zeitzaehler->start();
    AppVars::gesamtpreiskm = 0;
    AppVars::gesamtpreiszeit = 0;
    AppVars::gesamtbetrag = AppVars::grundpreis;
    AppVars::recording = true;
    check_recording();
    setMiddleButton(true);
}

void Taximeter_Screen::stopTrip() {
    fillPosition(*AppVars::zieladressevo, noAddressText(AppVars::letztlat, AppVars::letztlon));
    zieladresse = true;
    destinationDone_ = false;
    startLookup(Role::Destination);
    // Without an answer in time the trip is recorded as it is.
    auto self = std::static_pointer_cast<Taximeter_Screen>(shared_from_this());
    awaitingDestination_ = self;
    destinationWait_ = rt::OneShot(rt::platform().stage->clock(), kDestinationWaitMs,
                                   [self, trip = trip_] { self->onLookupOutcome(Role::Destination, trip, false); });
    AppVars::closeTripDistance();  // while the fare still follows the odometer
    AppVars::berechnunglaueft = false;
    AppVars::zeitzaehler->stop();
    AppVars::recording = false;
    check_recording();
    // A stopped trip has nothing to pause: the middle button resets again.
    setMiddleButton(false);
    if (AppVars::speedschild_shown) on_Speed_Click();
}

void Taximeter_Screen::on_reset_Click() {
    if (buttonbar_unten->reset_btn->text() == Lang::_break)
        takeBreak();
    else
        askReset();
}

void Taximeter_Screen::takeBreak() {
    AppVars::zeitzaehler->stop();
    AppVars::recording = false;
    auto dialog = std::make_shared<Alert_OK>();
    dialog->header = Lang::_break;
    dialog->message = Formats::money(AppVars::gesamtbetrag, AppVars::currency) + "\n" +
                      Formats::distance(AppVars::anzeigestrecke, AppVars::unit) + "\n" +
                      AppVars::zeitzaehler->ausgabe();
    // The clock goes on from where it stood once the dialog has gone, unless the trip
    // has been stopped or reset meanwhile.
    dialog->addEventListener(EventName::Removed_Complete, [trip = trip_](rt::Event&) {
        if (trip != trip_ || !AppVars::berechnunglaueft) return;
        AppVars::zeitzaehler->start();
        AppVars::recording = true;
    });
    showDialog(dialog);
}

void Taximeter_Screen::askReset() {
    auto dialog = std::make_shared<Alert_Yes>();
    dialog->header = Lang::reset;
    dialog->message = Lang::reset_taximeter;
    auto weak = rt::weakOf(this);
    dialog->addEventListener(EventName::YES_Click, [weak](rt::Event&) {
        if (auto me = weak.lock()) me->resetMeter();
    });
    showDialog(dialog);
}

void Taximeter_Screen::resetMeter() {
    if (summaryDue()) return;  // the stopped trip is being recorded as it stands
    ++trip_;                   // a stopped trip still waiting for its destination is dropped with it
    destinationWait_.cancel();
    awaitingDestination_.reset();
    AppVars::berechnunglaueft = false;
    AppVars::anzeigestrecke = 0;
    AppVars::zeitzaehler->reset();
    AppVars::strecke = 0;
    AppVars::gesamtpreiskm = 0;
    AppVars::gesamtpreiszeit = 0;
    AppVars::gesamtbetrag = 0;
    AppVars::recording = false;
    check_recording();
    count->reset();
}

// ---- lookups ----

void Taximeter_Screen::startLookup(Role role) {
    auto lookup = std::make_shared<Adress_Request>();
    // The lookup keeps itself, and so this screen, alive until it has an outcome.
    auto self = std::static_pointer_cast<Taximeter_Screen>(shared_from_this());
    const std::uint64_t trip = trip_;
    lookup->addEventListener(EventName::alles_geladen,
                             [self, role, trip](rt::Event&) { self->onLookupOutcome(role, trip, true); });
    for (const char* failed : {EventName::no_answer, EventName::no_geo_support})
        lookup->addEventListener(failed, [self, role, trip](rt::Event&) { self->onLookupOutcome(role, trip, false); });
    lookup->init();
}

void Taximeter_Screen::onLookupOutcome(Role role, std::uint64_t trip, bool answered) {
    if (trip != trip_) return;  // a later trip or a reset has come since
    if (role == Role::Destination) {
        if (destinationDone_) return;  // answered, failed or waited out once already
        destinationDone_ = true;
        destinationWait_.cancel();
        awaitingDestination_.reset();
    }
    if (answered) {
        Main::ms->status_Screen->set_Status("Taximeter");
        count->set_address(AppVars::adresse.value_or(""));
        fillPosition(role == Role::Start ? *AppVars::startadressevo : *AppVars::zieladressevo,
                     AppVars::adresse.value_or(""));
    }
    if (role == Role::Destination) {
        summaryDue_ = std::static_pointer_cast<Taximeter_Screen>(shared_from_this());
        leaveTo(ScreenKey::Route_Screen);
    }
    if (answered)
        showAddress();
    else if (role == Role::Start)
        startadresse = false;
}

void Taximeter_Screen::showAddress() {
    count->set_visible(false);
    if (!anzeigetimer.running()) anzeigetimer.start();
}

void Taximeter_Screen::endAddressDisplay() {
    count->set_visible(true);
    anzeigetimer.reset();
    startadresse = false;
}

void Taximeter_Screen::fillPosition(PositionVO& p, const std::string& address) {
    p.adresse(address);
    p.genauigkeit(Lang::accuracy + ": " + Formats::number(AppVars::acc) + " meter");
    p.date(rt::dateSource().now());
    p.letztlat(AppVars::letztlat);
    p.letztlon(AppVars::letztlon);
}

std::string Taximeter_Screen::noAddressText(double lat, double lon) {
    return Lang::position + ": " + Formats::coordinates4(lat, lon);
}
