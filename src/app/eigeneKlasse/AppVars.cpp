// The global state's fields and defaults, its persistence, the start of the engine and
// the date and duration texts. (Metering: AppVarsMeter.cpp; language: AppVarsSprache.cpp.)
#include "eigeneKlasse/AppVars.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <type_traits>
#include <utility>

#include "VO/FleetDeletionVO.hpp"
#include "VO/FleetPaymentVO.hpp"
#include "VO/PositionVO.hpp"
#include "VO/RouteVO.hpp"
#include "VO/Speicher.hpp"
#include "eigeneKlasse/FleetSender.hpp"
#include "eigeneKlasse/MySO.hpp"
#include "eigeneKlasse/Settings.hpp"
#include "eigeneKlasse/StoreRoom.hpp"
#include "eigeneKlasse/Zeitcounter.hpp"
#include "runtime/Stage.hpp"

namespace {
// Font family registered by the backend (regular and bold), size 35, white.
const rt::TextFormat kDefaultTextStyle{"Verdana", 35, 0xFFFFFF};
const std::string kStoreName = "taximeter";
}  // namespace

// Every plain field that is not saved, with its default, once: the definitions below and
// resetForTest() are generated from this list and from SPEICHER_SETTINGS.
#define APPVARS_DEFAULTS(X)                                                \
    X(recording, false)                                                    \
    X(fahrtTarif, std::nullopt)                                            \
    X(streckeAngehalten, false)                                            \
    X(berechnunglaueft, false)                                             \
    X(strecke, 0)                                                          \
    X(anzeigestrecke, 0)                                                   \
    X(gesamtpreiskm, 0)                                                    \
    X(gesamtpreiszeit, 0)                                                  \
    X(gesamtbetrag, 0)                                                     \
    X(gpsstatus, false)                                                    \
    X(letztlat, 40.706751)                                                 \
    X(letztlon, -74.010101)                                                \
    X(letztacc, 6)                                                         \
    X(acc, 6)                                                              \
    X(letztspeed, 0)                                                       \
    X(acceptedFixes, 0)                                                    \
    X(ersterlat, 0)                                                        \
    X(ersterlon, 0)                                                        \
    X(zwischenlat, 0)                                                      \
    X(zwischenlon, 0)                                                      \
    X(letzterlat, 0)                                                       \
    X(letzterlon, 0)                                                       \
    X(anzeigespeed, 0)                                                     \
    X(gcolor, AppVars::black)                                              \
    X(darfSpeedanzeigen, true)                                             \
    X(warnungakdarfspielen, true)                                          \
    X(speedschild_shown, false)                                            \
    X(adresse, std::nullopt)                                               \
    X(historyPeriod, PeriodKind::All)                                      \
    X(routesListReturn, std::nullopt)                                      \
    X(mode, "web")                                                         \
    X(versionnummer, "1")                                                  \
    X(Application_name, "Quentaro")                                        \
    X(GOOGLE_ANALYTICS_TRACKING_ID, Settings::googleAnalyticsTrackingId()) \
    X(app_Url, Settings::appUrl())                                         \
    X(backgroundurl_alternativ, "assets/bild/Driver.png")                  \
    X(driver_img_width, 170)                                               \
    X(driver_img_heigth, 210)                                              \
    X(darken, 0.5)                                                         \
    X(tf, kDefaultTextStyle)                                               \
    X(lastspeed, 0)                                                        \
    X(zeroAfterFastDropped, false)                                         \
    X(lastPassedFixMs, 0)                                                  \
    X(farFixLat, 0)                                                        \
    X(farFixLon, 0)                                                        \
    X(farFixes, 0)                                                         \
    X(odometer, Odometer{})                                                \
    X(warningBand, 0)                                                      \
    X(warningPlaying, false)

#define APPVARS_DEFINE(name, value) decltype(AppVars::name) AppVars::name = value;
#define APPVARS_DEFINE_SETTING(type, name, value, ...) APPVARS_DEFINE(name, value)
SPEICHER_SETTINGS(APPVARS_DEFINE_SETTING)
APPVARS_DEFAULTS(APPVARS_DEFINE)
#undef APPVARS_DEFINE_SETTING
#undef APPVARS_DEFINE

const int AppVars::gpsUpdateIntervall;

// The objects of the state: the lists, the trip's records and the trip clock.
std::vector<std::shared_ptr<RouteVO>> AppVars::routeArray;
std::vector<std::shared_ptr<PositionVO>> AppVars::positionarr;
std::shared_ptr<Zeitcounter> AppVars::zeitzaehler;  // made by init(), on the stage's clock
std::shared_ptr<PositionVO> AppVars::startadressevo = std::make_shared<PositionVO>();
std::shared_ptr<PositionVO> AppVars::zieladressevo = std::make_shared<PositionVO>();
std::shared_ptr<RouteVO> AppVars::routevo = std::make_shared<RouteVO>();
std::shared_ptr<RouteVO> AppVars::laufendeFahrt;
std::optional<std::string> AppVars::fleetMeterId;
std::vector<std::shared_ptr<RouteVO>> AppVars::fleetTrips;
std::vector<std::shared_ptr<FleetDeletionVO>> AppVars::fleetDeletions;
std::vector<std::shared_ptr<FleetPaymentVO>> AppVars::fleetPayments;
TripTrace AppVars::tripTrace;

const AppVars::Tariff& AppVars::tariff() {
    if (fahrtTarif) return *fahrtTarif;
    static Tariff settings;
    settings = {grundpreis, preis, wartezeit, freieSekunden, currency, unit, maseinheitgesch};
    return settings;
}

TripFare AppVars::tripFare;
std::vector<TariffPlan> AppVars::tarifplaene;
std::size_t AppVars::tarifwahl = 0;

std::vector<TariffPlan> AppVars::tariffPlans() {
    std::vector<TariffPlan> plans = tarifplaene;
    if (plans.empty()) plans.emplace_back();
    if (plans.size() > TariffPlan::kMaxPlans) plans.resize(TariffPlan::kMaxPlans);
    TariffPlan& first = plans.front();
    first.grundpreis = grundpreis;
    first.preis = preis;
    first.wartezeit = wartezeit;
    first.freieSekunden = freieSekunden;
    return plans;
}

namespace {
std::unique_ptr<MySO>& storeWrapper() {
    static std::unique_ptr<MySO> so;
    return so;
}
// What start() connected: the trip clock's seconds and the position sensor's updates.
rt::Subscriptions& engineSubscriptions() {
    static rt::Subscriptions subs;
    return subs;
}
// The head the settings came from while the lists are still being read; empty once they are in.
std::optional<Speicher>& headRead() {
    static std::optional<Speicher> head;
    return head;
}
// The sensor cannot be unsubscribed; a reset makes the callbacks of earlier runs inert.
unsigned sensorGeneration = 0;
}  // namespace

void AppVars::init() {
    if (!zeitzaehler)
        if (auto* stage = rt::platform().stage) zeitzaehler = std::make_shared<Zeitcounter>(stage->clock());
    mySO();  // the store is opened now
}

MySO& AppVars::mySO() {
    auto& so = storeWrapper();
    if (!so) so = std::make_unique<MySO>(kStoreName);
    return *so;
}

void AppVars::resetForTest() {
    engineSubscriptions().clear();
    ++sensorGeneration;
    storeWrapper().reset();
    StoreRoom::resetForTest();
    headRead().reset();
#define APPVARS_RESET(name, value) AppVars::name = value;
#define APPVARS_RESET_SETTING(type, name, value, ...) APPVARS_RESET(name, value)
    SPEICHER_SETTINGS(APPVARS_RESET_SETTING)
    APPVARS_DEFAULTS(APPVARS_RESET)
#undef APPVARS_RESET_SETTING
#undef APPVARS_RESET
    routeArray.clear();
    positionarr.clear();
    tripFare = TripFare{};
    tarifplaene.clear();
    tarifwahl = 0;
    zeitzaehler.reset();
    startadressevo = std::make_shared<PositionVO>();
    zieladressevo = std::make_shared<PositionVO>();
    routevo = std::make_shared<RouteVO>();
    laufendeFahrt.reset();
    fleetMeterId.reset();
    fleetTrips.clear();
    fleetDeletions.clear();
    fleetPayments.clear();
    tripTrace = TripTrace();
}

// ---- persistence ----

void AppVars::speicherSO() {
    // A save before the stored lists are in would write them over.
    listenAbwarten();
    // A copy of the settings and of the lists; the stored records themselves are shared,
    // since none of them changes once it is in a list.
    auto s = std::make_shared<Speicher>();
#define APPVARS_SAVE_SETTING(type, name, ...) s->name = name;
    SPEICHER_SETTINGS(APPVARS_SAVE_SETTING)
#undef APPVARS_SAVE_SETTING
    s->routeArray = routeArray;
    s->positionarr = positionarr;
    s->tarifplaene = tarifplaene;
    s->tarifwahl = tarifwahl;
    s->fleetMeterId = fleetMeterId;
    s->fleetTrips = fleetTrips;
    s->fleetDeletions = fleetDeletions;
    s->fleetPayments = fleetPayments;
    // A refused write leaves the previous save on the device; the store reports it, and
    // the driver is told of one refused for want of room.
    mySO().speichern(std::move(s));
    StoreRoom::saveMade(mySO());
}

void AppVars::speicherFahrt() { mySO().speichernFahrt(laufendeFahrt); }

void AppVars::speicherSOWarten() { mySO().warten(); }

bool AppVars::speicherVollstaendig() { return mySO().holdsAllStored(); }

namespace {
// How holeSO takes a stored setting (the last column of SPEICHER_SETTINGS): as it is, or
// as a tariff value, which is a finite number of 0 or more; anything else takes the
// default and is named in `refused`.
template <class T, class Default>
T asStored(T stored, const Default&, const char*, std::string&) {
    return stored;
}
double tariffValue(double stored, double fallback, const char* name, std::string& refused) {
    if (std::isfinite(stored) && stored >= 0) return stored;
    refused += refused.empty() ? name : std::string(", ") + name;
    return fallback;
}
}  // namespace

namespace {
template <class T>
bool sameSetting(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>)
        return a == b || (std::isnan(a) && std::isnan(b));
    else
        return a == b;
}

}  // namespace

void AppVars::holeSO() {
    Speicher s;
    if (!mySO().daten_vorhanden()) {
        // No record (a new folder, or one moved aside as damaged): a trip checkpointed on
        // its own file is still on the meter, to be recovered.
        laufendeFahrt = mySO().holeFahrt();
        return FleetSender::get().start();
    }
    mySO().holeSO(s);
    takeSettings(s);
    takeLists(s);
}

void AppVars::holeEinstellungen() {
    Speicher s;
    if (!mySO().holeKopf(s)) return holeSO();
    takeSettings(s);
    // The lists are read on the store's side meanwhile; listenAbwarten() takes them.
    headRead() = std::move(s);
    mySO().holeSOLater();
}

void AppVars::takeSettings(const Speicher& s) {
    std::string refused;
#define APPVARS_LOAD_SETTING(type, name, value, recordDefault, load, ...) name = load(s.name, value, #name, refused);
    SPEICHER_SETTINGS(APPVARS_LOAD_SETTING)
#undef APPVARS_LOAD_SETTING
    if (!refused.empty()) {
        std::fprintf(stderr, "quentaro: stored tariff values that are no number of 0 or more take their defaults: %s\n",
                     refused.c_str());
        mySO().keepBeforeReplacing("tariff values that are no number of 0 or more: " + refused);
    }
}

void AppVars::listenAbwarten() {
    if (!headRead()) return;
    const Speicher head = *std::exchange(headRead(), std::nullopt);
    auto whole = mySO().geladen();
    if (!whole) return;
    // A file not of the writer's order (a setting after the lists) would lose that
    // setting at the next save: it is kept aside first.
    bool same = true;
#define APPVARS_SAME_SETTING(type, name, ...) same = same && sameSetting(head.name, whole->name);
    SPEICHER_SETTINGS(APPVARS_SAME_SETTING)
#undef APPVARS_SAME_SETTING
    if (!same) mySO().keepBeforeReplacing("settings beside those before the lists");
    takeLists(*whole);
}

void AppVars::takeLists(Speicher& s) {
    // Stored records join whatever the lists hold already.
    routeArray.insert(routeArray.end(), std::make_move_iterator(s.routeArray.begin()),
                      std::make_move_iterator(s.routeArray.end()));
    positionarr.insert(positionarr.end(), std::make_move_iterator(s.positionarr.begin()),
                       std::make_move_iterator(s.positionarr.end()));
    tarifplaene = std::move(s.tarifplaene);
    if (tarifplaene.size() > TariffPlan::kMaxPlans) tarifplaene.resize(TariffPlan::kMaxPlans);
    tarifwahl = s.tarifwahl < tarifplaene.size() ? s.tarifwahl : 0;
    // A checkpoint stored on its own is newer than one inside the record (which only an
    // earlier version wrote).
    auto fahrt = mySO().holeFahrt();
    laufendeFahrt = fahrt ? std::move(fahrt) : std::move(s.laufendeFahrt);
    if (s.fleetMeterId) fleetMeterId = std::move(s.fleetMeterId);
    fleetTrips.insert(fleetTrips.end(), std::make_move_iterator(s.fleetTrips.begin()),
                      std::make_move_iterator(s.fleetTrips.end()));
    fleetDeletions.insert(fleetDeletions.end(), std::make_move_iterator(s.fleetDeletions.begin()),
                          std::make_move_iterator(s.fleetDeletions.end()));
    fleetPayments.insert(fleetPayments.end(), std::make_move_iterator(s.fleetPayments.begin()),
                         std::make_move_iterator(s.fleetPayments.end()));
    // The fleet's outbox and meter id are in: its sender may start.
    FleetSender::get().start();
}

// ---- start ----

void AppVars::start() {
    holeEinstellungen();
    // The backend registers the interface font files under the family "Verdana".
    tf = kDefaultTextStyle;
    init();
    if (zeitzaehler)
        engineSubscriptions() +=
            zeitzaehler->addEventListener(EventName::Sekunden_Intervall, [](rt::Event&) { onSekundenIntervall(); });
    if (auto* sensor = rt::platform().position; sensor && sensor->available()) {
        gpsstatus = false;
        sensor->start([generation = sensorGeneration](const rt::PositionUpdate& u) {
            if (generation == sensorGeneration) onGeoUpdate(u);
        });
        sensor->setUpdateInterval(gpsUpdateIntervall);
    }
}

// ---- date and duration texts ----

std::string AppVars::convert_digit(double n) {
    char buf[64];
    // Whole numbers are written without exponent or fraction (1000000, not 1e+06).
    auto r = (std::isfinite(n) && n == std::trunc(n) && std::fabs(n) < 1e21)
                 ? std::to_chars(buf, buf + sizeof buf, n, std::chars_format::fixed)
                 : std::to_chars(buf, buf + sizeof buf, n);
    std::string text = std::isnan(n) ? std::string("NaN") : std::string(buf, r.ptr);
    return n < 10 ? "0" + text : text;
}

std::string AppVars::convert_date_to_Date_fullYear(rt::Date d) {
    rt::LocalTime t = rt::toLocal(d);
    return convert_digit(t.day) + "." + convert_digit(t.month) + "." + convert_digit(t.year);
}

std::string AppVars::convert_date_to_Hour_inclSecond(rt::Date d) {
    rt::LocalTime t = rt::toLocal(d);
    return convert_digit(t.hour) + ":" + convert_digit(t.minute) + ":" + convert_digit(t.second);
}

namespace {
// A whole number the way the duration arithmetic takes it: fraction cut toward zero;
// a value that is no number, or too large to count in, counts as 0.
std::int64_t whole(double x) {
    return std::isfinite(x) && std::fabs(x) < 9e15 ? static_cast<std::int64_t>(std::trunc(x)) : 0;
}
}  // namespace

std::string AppVars::convert_to_Zeit_String(double seconds) {
    std::int64_t m = whole(std::floor(seconds / 60));
    std::int64_t secondsPart = whole(seconds - 60.0 * static_cast<double>(m));
    std::int64_t h = whole(std::floor(static_cast<double>(m) / 60));
    std::int64_t minutesPart = m - 60 * h;
    return convert_digit(static_cast<double>(h)) + ":" + convert_digit(static_cast<double>(minutesPart)) + ":" +
           convert_digit(static_cast<double>(secondsPart));
}
