// The current place: date and time of opening, the looked-up address, accuracy and
// coordinates. Saving and the stored list wait for the address, so that a stored
// position always has one. Once the address has come, everything the screen shows,
// maps, shares and stores belongs to the fix it was looked up for, not to the moving car.
#include "Screens/Position_Screen.hpp"

#include "Items/Alerts/Alert_Yes.hpp"
#include "Main.hpp"
#include "MyGraphics/MyLine.hpp"
#include "MyGraphics/MyPosition_buttonbar_oben.hpp"
#include "MyGraphics/MyPosition_buttonbar_unten.hpp"
#include "MyGraphics/MyTaxi.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Overlays/Status_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "VO/PositionVO.hpp"
#include "eigeneKlasse/Adress_Request.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "eigeneKlasse/Sharing.hpp"
#include "eigeneKlasse/Ticker.hpp"
#include "myFields/MyTextfield.hpp"
#include "runtime/Stage.hpp"

namespace {
constexpr double kWidth = 480;

std::shared_ptr<MyTextfield> centred(const std::string& text, double y, int size) {
    return MyTextfield::styled(text, 0, y, kWidth, size, AppVars::black, rt::Align::Center);
}

std::string coordinatesLine(double lat, double lon) {
    return "lat: " + Formats::coordinate4(lat) + "    lon: " + Formats::coordinate4(lon);
}
}  // namespace

Position_Screen::Position_Screen()
    : BaseScreen({ScreenKey::Taximeter_Screen, ScreenKey::SavedPositions_Screen}),
      adresse_string(Lang::waitinggps),
      adreq(std::make_shared<Adress_Request>()) {}

Position_Screen::~Position_Screen() = default;

std::string Position_Screen::title() const { return Lang::position; }

void Position_Screen::build() {
    const rt::Date now = rt::dateSource().now();  // the texts keep the moment of the build
    buildTop(now);
    buildMiddle();
    buildBottom();
    barOben = std::make_shared<MyPosition_buttonbar_oben>();
    barUnten = std::make_shared<MyPosition_buttonbar_unten>();
    subs += barOben->addEventListener(EventName::Maps_Click, [this](rt::Event&) { onMaps(); });
    subs += barOben->addEventListener(EventName::Share_Click, [this](rt::Event&) { onShare(); });
    subs +=
        barUnten->addEventListener(EventName::Back_Click, [this](rt::Event&) { leaveTo(ScreenKey::Taximeter_Screen); });
    subs += barUnten->addEventListener(EventName::stored_Click, [this](rt::Event&) { onStored(); });
    subs += barUnten->addEventListener(EventName::save_Click, [this](rt::Event&) { onSave(); });
    subs += adreq->addEventListener(EventName::alles_geladen, [this](rt::Event&) { onAnswer(); });
    subs += adreq->addEventListener(EventName::no_answer, [this](rt::Event&) { onNoAnswer(); });
    subs += adreq->addEventListener(EventName::lookup_status,
                                    [](rt::Event& e) { Main::ms->status_Screen->set_Status(e.data); });

    startLookup();

    addSlide(topGroup, Axis::Y, -200);
    addSlide(bottomGroup, Axis::Y, 800);
    addSlide(middleGroup, Axis::X, 480, -480);
    addBar(barUnten);
    addBar(barOben);  // registered last: its arrival times the switch
}

void Position_Screen::buildTop(rt::Date now) {
    topGroup = std::make_shared<rt::Container>();
    datetf = centred(AppVars::convert_date_to_Date_fullYear(now), 110, 30);
    timetf = centred(Lang::position_at + " " + AppVars::convert_date_to_Hour_inclSecond(now), 150, 30);
    auto taxi = std::make_shared<MyTaxi>();
    taxi->setScale(0.4);
    taxi->setPosition(kWidth / 2, 225);
    topGroup->addChild(datetf);
    topGroup->addChild(timetf);
    topGroup->addChild(taxi);
    addChild(topGroup);
}

void Position_Screen::buildMiddle() {
    middleGroup = std::make_shared<rt::Container>();
    middleGroup->addChild(MyLine::across(270, AppVars::black));
    adressetf = centred(adresse_string, 285, 30);
    adressetf->setMultiline(true);
    adressetf->setFieldHeight(200);
    middleGroup->addChild(adressetf);
    middleGroup->addChild(MyLine::across(500, AppVars::black));
    addChild(middleGroup);
}

void Position_Screen::buildBottom() {
    bottomGroup = std::make_shared<rt::Container>();
    // Chosen once: what the screen knew of the position when it was opened.
    const bool known = AppVars::gpsstatus || AppVars::mode == "web";
    const std::string coords = known ? coordinatesLine(AppVars::letztlat, AppVars::letztlon) : Lang::please_check_gps;
    accutf = centred(accu_string, 520, 25);
    coordtf = centred(coords, 570, 25);
    bottomGroup->addChild(accutf);
    bottomGroup->addChild(coordtf);
    addChild(bottomGroup);
}

void Position_Screen::startLookup() {
    // In "web" mode there is no fix to wait for: the lookup of the position at hand
    // starts after a short delay.
    if (AppVars::mode == "web") {
        pc_timer = std::make_shared<rt::Timer>(stage()->clock(), kLookupDelayMs);
        subs += pc_timer->addEventListener(rt::ev::Timer, [this](rt::Event&) {
            pc_timer->stop();
            pc_timer->reset();
            lookUp();
        });
        pc_timer->start();
        return;
    }
    // Every frame until a fix has been accepted; at once if one was before.
    waitForFix_ = Main::ticker->addEventListener(EventName::tick, [this](rt::Event&) {
        if (!AppVars::gpsstatus) return;
        waitForFix_.disconnect();
        lookUp();
    });
    subs += waitForFix_;
}

void Position_Screen::lookUp() {
    lookingUp_ = true;
    adreq->init();
}

// A delayed lookup must not start for a screen that has gone.
void Position_Screen::discarded() {
    if (pc_timer) pc_timer->stop();
}

void Position_Screen::onAnswer() {
    // The coordinates line follows the fix: "Please check your gps." would no longer be true.
    coordtf->setText(coordinatesLine(adreq->letztlat, adreq->letztlon));
    coordtf->set_fontcolor(AppVars::black);
    accu_string = Formats::accuracy(adreq->letztacc);
    accutf->setText(accu_string);
    accutf->set_fontcolor(AppVars::black);
    adresse_string = AppVars::adresse.value_or("");
    adressetf->setText(adresse_string);
    adressetf->set_fontcolor(AppVars::black);
    adressegefunden = true;
}

// "waiting for GPS" is no longer true once a lookup has failed: the address line says why.
void Position_Screen::onNoAnswer() {
    adressetf->setText(adreq->failure());
    adressetf->set_fontcolor(AppVars::black);
}

double Position_Screen::shownLat() const { return adressegefunden ? adreq->letztlat : AppVars::letztlat; }
double Position_Screen::shownLon() const { return adressegefunden ? adreq->letztlon : AppVars::letztlon; }

bool Position_Screen::explainWaiting() const {
    if (adressegefunden) return false;
    const std::string& failed = adreq->failure();
    const std::string why = !failed.empty() ? failed : lookingUp_ ? Lang::requesting_position : Lang::please_check_gps;
    if (Main::ms && Main::ms->status_Screen) Main::ms->status_Screen->set_Status(why);
    return true;
}

void Position_Screen::onMaps() { Sharing::open(Formats::mapLink(shownLat(), shownLon())); }

void Position_Screen::onShare() {
    const auto text = Formats::positionShare(adresse_string, shownLat(), shownLon());
    Sharing::share(text.subject, text.body);
}

void Position_Screen::onSave() {
    if (explainWaiting()) return;
    // Once: a second press during the slide-out would store the place twice.
    if (saved_) return;
    saved_ = true;
    auto p = std::make_shared<PositionVO>();
    p->adresse(adresse_string);
    p->genauigkeit(accu_string);
    p->letztlat(shownLat());
    p->letztlon(shownLon());
    p->date(rt::dateSource().now());
    AppVars::positionarr.insert(AppVars::positionarr.begin(), std::move(p));
    AppVars::speicherSO();
    leaveTo(ScreenKey::SavedPositions_Screen);
}

void Position_Screen::onStored() {
    if (explainWaiting()) return;
    if (!AppVars::positionarr.empty()) {
        leaveTo(ScreenKey::SavedPositions_Screen);
        return;
    }
    // Nothing stored yet: offer to store this place. The answer counts only while the
    // screen is still shown; a screen that has been left saves nothing.
    auto dialog = std::make_shared<Alert_Yes>();
    dialog->header = "Info";
    dialog->message = Lang::no_stored_positions;
    dialog->addEventListener(EventName::YES_Click, [weak = rt::weakOf(this)](rt::Event&) {
        if (auto self = weak.lock(); self && self->onStage()) self->onSave();
    });
    Main::ms->addChild(dialog);
}
