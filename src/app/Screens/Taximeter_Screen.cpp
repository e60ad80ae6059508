/*
 * Shows the meter and passes the driver's presses to TripRecorder, which holds the state of the
 * trip. build() creates the parts, then check_recording() sets buttons and figures from that
 * state, while refreshDisplay() renews the speed texts on every tick. Two signs share one place,
 * and AppVars::speedschild_shown says which is forward, even before anything is built. A trip's
 * address replaces the figures until a timer ends, and showSummary() leaves for the route screen;
 * from then on start, stop and reset are ignored.
 */
#include "Screens/Taximeter_Screen.hpp"

#include "Items/Alerts/Alert_Extras.hpp"
#include "Items/Alerts/Alert_OK.hpp"
#include "Items/Alerts/Alert_Yes.hpp"
#include "Main.hpp"
#include "MyGraphics/MyCounter.hpp"
#include "MyGraphics/MyMediumButton.hpp"
#include "MyGraphics/MySpeedSchild.hpp"
#include "MyGraphics/MyTaxi_buttonbar_oben.hpp"
#include "MyGraphics/MyTaxi_buttonbar_unten.hpp"
#include "MyGraphics/MyTaxischild.hpp"
#include "MyGraphics/MyTextButton.hpp"
#include "MyGraphics/Tweening.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Overlays/Status_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "eigeneKlasse/Ticker.hpp"
#include "eigeneKlasse/TripRecorder.hpp"
#include "eigeneKlasse/Zeitcounter.hpp"
#include "myFields/MyTextfield.hpp"

namespace {
constexpr double kToggleSeconds = 0.3;
// The name starts at y = 130, so on a trip it ends at 130 + 128 = 258, just above the extras
// button at 262. Moving either one means changing these heights too.
constexpr double kNameHeight = 200, kNameHeightOnTrip = 128;

void showDialog(const std::shared_ptr<Alert_Base>& dialog) { Main::ms->addChild(dialog); }
}  // namespace

Taximeter_Screen::Taximeter_Screen()
    : BaseScreen(
          {ScreenKey::Setting_Screen, ScreenKey::Limit_Screen, ScreenKey::Position_Screen, ScreenKey::Route_Screen}),
      anzeigetimer(rt::platform().stage->clock(), kAddressShownMs) {
    anzeigetimer.addEventListener(rt::ev::Timer, [this](rt::Event&) { endAddressDisplay(); });
}

Taximeter_Screen::~Taximeter_Screen() = default;

std::string Taximeter_Screen::title() const { return Lang::appname; }

void Taximeter_Screen::build() {
    // The listener is registered before the sign exists; refreshDisplay() returns early while that
    // is so.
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
    nametf->setFieldHeight(kNameHeight);
    addChild(nametf);

    // The holder's picture is always stretched to 480 x 800.
    imageholder = Main::ms->background_holder;
    // The holder belongs to Main::ms and is only placed here. Dividing the wanted size by 480 and
    // 800 turns it into a scale.
    imageholder->setPosition(300, 110);
    imageholder->setScaleX(AppVars::driver_img_width / 480);
    imageholder->setScaleY(AppVars::driver_img_heigth / 800);
    addChild(imageholder);

    mySpeedSchild = std::make_shared<MySpeedSchild>();
    mySpeedSchild->mylimit->setVisible(AppVars::is_speed_limit);
    // Both signs start hidden, and the one chosen in AppVars::speedschild_shown is made visible
    // further down.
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
    // The colours are set from the stored switches, so a newly built bar agrees with choices made
    // earlier.
    buttonbar_oben->limit_btn->set_text_color(AppVars::is_speed_limit ? AppVars::red : AppVars::white);
    buttonbar_oben->speed_btn->set_text_color(AppVars::speedschild_shown ? AppVars::green : AppVars::white);

    buttonbar_unten = std::make_shared<MyTaxi_buttonbar_unten>();
    subs += buttonbar_unten->addEventListener(EventName::Setting_Click,
                                              [this](rt::Event&) { leaveTo(ScreenKey::Setting_Screen); });
    subs += buttonbar_unten->addEventListener(EventName::start_Click, [this](rt::Event&) { on_start_Click(); });
    subs += buttonbar_unten->addEventListener(EventName::reset_Click, [this](rt::Event&) { on_reset_Click(); });

    extrasButton = std::make_shared<MyMediumButton>();
    extrasButton->set_text(Lang::extras);
    extrasButton->setPosition(30, 262);
    // The trip is checked again at the press, so a button still visible after the trip has ended
    // opens nothing.
    subs += extrasButton->addEventListener(rt::ev::Click, [](rt::Event&) {
        if (TripRecorder::get().running()) showDialog(std::make_shared<Alert_Extras>());
    });
    addChild(extrasButton);

    addBar(buttonbar_unten);
    addBar(buttonbar_oben);
    (AppVars::speedschild_shown ? static_cast<rt::DisplayObject&>(*mySpeedSchild) : *mytaxischild).setVisible(true);
    addSlide(mySpeedSchild, Axis::X, 480, -480);
    addSlide(mytaxischild, Axis::X, 480, -480);
    addSlide(imageholder, Axis::X, 480);
    addSlide(count, Axis::X, -480, 480);
    addSlide(nametf, Axis::X, -250);
    addSlide(extrasButton, Axis::X, -270);

    // Needs the bottom bar, the extras button, the name field and the counter, so it follows their
    // creation.
    check_recording();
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

// One sign leaves to the left, to -480, while the other comes in from 480 on the right, both in
// 0.3 s. The flag changes at once and not at the end of the movement, so a second press already
// sees the new choice.
void Taximeter_Screen::on_Speed_Click() {
    if (!mySpeedSchild) {  // not built yet: the next build shows the chosen sign
        AppVars::speedschild_shown = !AppVars::speedschild_shown;
        return;
    }
    // Both must be visible during the swap, since build() leaves one of them hidden. Afterwards
    // the other one simply rests outside the stage.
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
    // Goes on only with the speed shown in red, the permission still unused and the taxi sign in
    // front. on_Speed_Click() toggles, so without the last check it would put the speed sign away.
    if (AppVars::gcolor != AppVars::red || !AppVars::darfSpeedanzeigen || AppVars::speedschild_shown) return;
    // Used up before the swap, so later ticks of the same excursion do not bring back a sign that
    // the driver has put away.
    AppVars::darfSpeedanzeigen = false;
    if (Main::ms && Main::ms->taximeter_Screen)
        Main::ms->taximeter_Screen->on_Speed_Click();
    else
        AppVars::speedschild_shown = true;
}

// Changes only the look of the button; on_reset_Click() asks the recorder itself what a press
// means.
void Taximeter_Screen::setMiddleButton(bool breakable) {
    auto& b = buttonbar_unten->reset_btn;
    b->set_text(breakable ? Lang::_break : Lang::reset);
    b->set_text_color(breakable ? AppVars::green : AppVars::white);
}

// ---- trip ----

void Taximeter_Screen::check_recording() {
    const TripRecorder& trip = TripRecorder::get();
    auto& b = buttonbar_unten->start_btn;
    b->set_text(trip.running() ? Lang::stop : Lang::start);
    b->set_text_color(trip.running() ? AppVars::red : AppVars::white);
    Main::ms->status_Screen->set_record(trip.running());
    // A running trip can pause; otherwise the middle button resets.
    setMiddleButton(trip.running());
    extrasButton->setVisible(trip.running());
    // While the button shows, the driver's name keeps above it.
    nametf->setFieldHeight(trip.running() ? kNameHeightOnTrip : kNameHeight);
    count->reset();
}

// The same button starts and stops, depending on the recorder's state at the press.
void Taximeter_Screen::on_start_Click() {
    if (leavingForSummary()) return;
    TripRecorder& trip = TripRecorder::get();
    if (trip.running()) {
        trip.stop();
        // The swap is called only if the speed sign is in front, so a stop ends with the taxi
        // sign.
        if (AppVars::speedschild_shown) on_Speed_Click();
        return;
    }
    // The GPS notice holds a start back only in the mode "mobile" and without a GPS status. A trip
    // already in the state Waiting passes through to start() even then.
    if (!AppVars::gpsstatus && AppVars::mode == "mobile" && trip.state() != TripRecorder::State::Waiting) {
        auto dialog = std::make_shared<Alert_OK>();
        dialog->header = "GPS";
        dialog->message = Lang::please_check_gps;
        showDialog(dialog);
        return;
    }
    trip.start();
}

void Taximeter_Screen::on_reset_Click() {
    if (TripRecorder::get().running())
        takeBreak();
    else
        askReset();
}

void Taximeter_Screen::takeBreak() {
    // A press while the break's dialog slides away is no second break: that dialog's end
    // sets the clock going again.
    TripRecorder& trip = TripRecorder::get();
    if (trip.state() != TripRecorder::State::Running) return;
    trip.takeBreak();
    // The listener that ends the break belongs to the dialog and captures nothing of this screen,
    // so the clock's restart does not hang on the screen being there.
    auto dialog = std::make_shared<Alert_OK>();
    dialog->header = Lang::_break;
    dialog->message = Formats::money(AppVars::gesamtbetrag, AppVars::tariff().currency) + "\n" +
                      Formats::distance(AppVars::anzeigestrecke, AppVars::tariff().unit) + "\n" +
                      AppVars::zeitzaehler->ausgabe();
    // The clock goes on from where it stood once the dialog has gone, unless the trip
    // has been stopped meanwhile.
    dialog->addEventListener(EventName::Removed_Complete, [](rt::Event&) { TripRecorder::get().endBreak(); });
    showDialog(dialog);
}

void Taximeter_Screen::askReset() {
    auto dialog = std::make_shared<Alert_Yes>();
    dialog->header = Lang::reset;
    dialog->message = Lang::reset_taximeter;
    // The question can outlive this screen, so the answer holds only a weak reference. If the
    // screen is gone the reset still happens; if it is on its way to the summary, the answer is
    // dropped.
    auto weak = rt::weakOf(this);
    dialog->addEventListener(EventName::YES_Click, [weak](rt::Event&) {
        auto me = weak.lock();
        if (me && me->leavingForSummary()) return;
        // A stopped trip that waits for its destination is recorded first.
        TripRecorder::get().reset();
    });
    showDialog(dialog);
}

// ---- addresses and the summary ----

void Taximeter_Screen::showAddress(const std::string& address) {
    Main::ms->status_Screen->set_Status("Taximeter");
    count->set_address(address);
    startadresse = true;
    count->set_visible(false);
    // A running timer is not restarted: a second address arriving 3 s after the first replaces it
    // but shows only for the 2 s left.
    if (!anzeigetimer.running()) anzeigetimer.start();
}

void Taximeter_Screen::showSummary() { leaveTo(ScreenKey::Route_Screen); }

// Brings the figures back and resets the timer, which showAddress() starts only when it is not
// running.
void Taximeter_Screen::endAddressDisplay() {
    count->set_visible(true);
    anzeigetimer.reset();
    startadresse = false;
}
