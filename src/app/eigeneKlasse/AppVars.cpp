// The global state's fields and defaults, its persistence, the start of the engine and
// the date and duration texts. (Metering: AppVarsMeter.cpp; language: AppVarsSprache.cpp.)
#include "eigeneKlasse/AppVars.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "VO/PositionVO.hpp"
#include "VO/RouteVO.hpp"
#include "VO/Speicher.hpp"
#include "eigeneKlasse/MySO.hpp"
#include "eigeneKlasse/Settings.hpp"
#include "eigeneKlasse/Zeitcounter.hpp"
#include "runtime/Stage.hpp"

namespace {
// Font family registered by the backend (regular and bold), size 35, white.
const rt::TextFormat kDefaultTextStyle{"Verdana", 35, 0xFFFFFF};
const std::string kStoreName = "taximeter";
}  // namespace

// Every plain field with its default, once: the definitions below and resetForTest()
// are both generated from this list, and the tariff's part of it also checks the stored
// tariff on load.
#define APPVARS_TARIFF(X)                                      \
    X(grundpreis, 2.8)                                         \
    X(preis, 1.8)                                              \
    X(wartezeit, 24)                                           \
    X(freieSekunden, 0)
#define APPVARS_DEFAULTS(X)                                    \
    APPVARS_TARIFF(X)                                          \
    X(currency, "Euro")                                        \
    X(unit, "km")                                              \
    X(maseinheitgesch, "km/h")                                 \
    X(speed_limit, 50)                                         \
    X(is_speed_limit, false)                                   \
    X(gwarnungakust, false)                                    \
    X(driver_name, "Mirko Tavelin")                            \
    X(backgroundurl, "assets/bild/Driver.png")                 \
    X(backgoundurl_appstorage, std::nullopt)                   \
    X(notification_intervall, "weekly")                        \
    X(notification_route, false)                               \
    X(current_Language, std::nullopt)                          \
    X(startcounter, 0)                                         \
    X(recording, false)                                        \
    X(berechnunglaueft, false)                                 \
    X(strecke, 0)                                              \
    X(anzeigestrecke, 0)                                       \
    X(gesamtpreiskm, 0)                                        \
    X(gesamtpreiszeit, 0)                                      \
    X(gesamtbetrag, 0)                                         \
    X(gpsstatus, false)                                        \
    X(letztlat, 40.706751)                                     \
    X(letztlon, -74.010101)                                    \
    X(letztacc, 6)                                             \
    X(acc, 6)                                                  \
    X(letztspeed, 0)                                           \
    X(ersterlat, 0)                                            \
    X(ersterlon, 0)                                            \
    X(zwischenlat, 0)                                          \
    X(zwischenlon, 0)                                          \
    X(letzterlat, 0)                                           \
    X(letzterlon, 0)                                           \
    X(anzeigespeed, 0)                                         \
    X(gcolor, AppVars::black)                                  \
    X(darfSpeedanzeigen, true)                                 \
    X(warnungakdarfspielen, true)                              \
    X(speedschild_shown, false)                                \
    X(adresse, std::nullopt)                                   \
    X(mode, "web")                                             \
    X(versionnummer, "1")                                      \
    X(Application_name, "Quentaro")                            \
    X(GOOGLE_ANALYTICS_TRACKING_ID, Settings::googleAnalyticsTrackingId()) \
    X(app_Url, Settings::appUrl())                             \
    X(backgroundurl_alternativ, "assets/bild/Driver.png")      \
    X(driver_img_width, 170)                                   \
    X(driver_img_heigth, 210)                                  \
    X(darken, 0.5)                                             \
    X(tf, kDefaultTextStyle)                                   \
    X(lastspeed, 0)                                            \
    X(nullNachSchnell, false)                                  \
    X(letzterzeit, 0)                                          \
    X(fernlat, 0)                                              \
    X(fernlon, 0)                                              \
    X(fernfixe, 0)                                             \
    X(warnband, 0)                                             \
    X(warnungspielt, false)

#define APPVARS_DEFINE(name, value) decltype(AppVars::name) AppVars::name = value;
APPVARS_DEFAULTS(APPVARS_DEFINE)
#undef APPVARS_DEFINE

const int AppVars::gpsUpdateIntervall;

// The objects of the state: the lists, the trip's records and the trip clock.
std::vector<std::shared_ptr<RouteVO>> AppVars::routeArray;
std::vector<std::shared_ptr<PositionVO>> AppVars::positionarr;
std::shared_ptr<Zeitcounter> AppVars::zeitzaehler;  // made by init(), on the stage's clock
std::shared_ptr<PositionVO> AppVars::startadressevo = std::make_shared<PositionVO>();
std::shared_ptr<PositionVO> AppVars::zieladressevo = std::make_shared<PositionVO>();
std::shared_ptr<RouteVO> AppVars::routevo = std::make_shared<RouteVO>();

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
#define APPVARS_RESET(name, value) AppVars::name = value;
    APPVARS_DEFAULTS(APPVARS_RESET)
#undef APPVARS_RESET
    routeArray.clear();
    positionarr.clear();
    zeitzaehler.reset();
    startadressevo = std::make_shared<PositionVO>();
    zieladressevo = std::make_shared<PositionVO>();
    routevo = std::make_shared<RouteVO>();
}

// ---- persistence ----

void AppVars::speicherSO() {
    Speicher s;
    s.startcounter = startcounter;
    s.notification_intervall = notification_intervall;
    s.notification_route = notification_route;
    s.current_Language = current_Language;
    s.driver_name = driver_name;
    s.backgroundurl = backgroundurl;
    s.backgoundurl_appstorage = backgoundurl_appstorage;
    s.speed_limit = speed_limit;
    s.is_speed_limit = is_speed_limit;
    s.gwarnungakust = gwarnungakust;
    s.freieSekunden = freieSekunden;
    s.grundpreis = grundpreis;
    s.preis = preis;
    s.wartezeit = wartezeit;
    s.currency = currency;
    s.unit = unit;
    s.maseinheitgesch = maseinheitgesch;
    s.routeArray = routeArray;  // the records themselves: the store writes them as it goes
    s.positionarr = positionarr;
    // A refused write leaves the previous save on the device; the store reports it and
    // the app carries on without a message.
    mySO().speichern(s);
}

namespace {
// A tariff value is a finite number of 0 or more; anything else takes the default.
double tariffValue(double stored, double fallback, const char* name, std::string& refused) {
    if (std::isfinite(stored) && stored >= 0) return stored;
    refused += refused.empty() ? name : std::string(", ") + name;
    return fallback;
}
}  // namespace

void AppVars::loadTariff(const Speicher& s) {
    std::string refused;
#define APPVARS_LOAD_TARIFF(name, value) name = tariffValue(s.name, value, #name, refused);
    APPVARS_TARIFF(APPVARS_LOAD_TARIFF)
#undef APPVARS_LOAD_TARIFF
    if (!refused.empty())
        std::fprintf(stderr, "quentaro: stored tariff values that are no number of 0 or more take their defaults: %s\n",
                     refused.c_str());
}

void AppVars::holeSO() {
    if (!mySO().daten_vorhanden()) return;
    Speicher s;
    mySO().holeSO(s);
    startcounter = s.startcounter;
    notification_intervall = s.notification_intervall;
    notification_route = s.notification_route;
    current_Language = s.current_Language;
    driver_name = s.driver_name;
    backgoundurl_appstorage = s.backgoundurl_appstorage;
    backgroundurl = s.backgroundurl;
    speed_limit = s.speed_limit;
    is_speed_limit = s.is_speed_limit;
    gwarnungakust = s.gwarnungakust;
    loadTariff(s);
    currency = s.currency;
    unit = s.unit;
    maseinheitgesch = s.maseinheitgesch;
    // Stored records join whatever the lists hold already.
    routeArray.insert(routeArray.end(), std::make_move_iterator(s.routeArray.begin()),
                      std::make_move_iterator(s.routeArray.end()));
    positionarr.insert(positionarr.end(), std::make_move_iterator(s.positionarr.begin()),
                       std::make_move_iterator(s.positionarr.end()));
}

// ---- start ----

void AppVars::start() {
    holeSO();
    // The backend registers the interface font files under the family "Verdana".
    tf = kDefaultTextStyle;
    init();
    if (zeitzaehler)
        engineSubscriptions() +=
            zeitzaehler->addEventListener(Zeitcounter::kSekundenIntervall, [](rt::Event&) { onSekundenIntervall(); });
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
