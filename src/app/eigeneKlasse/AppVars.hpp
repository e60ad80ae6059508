#pragma once
// The application's one global state: settings, the running trip, the position and
// speed values and the two stored lists. Every part reads and writes it directly.
//
// Glossary of the state's names (amounts are in `currency`, distances in km unless said):
//   saved settings (their list, with defaults: VO/SpeicherSettings.hpp)
//     grundpreis            base price of a trip
//     preis                 price per distance unit (`unit`)
//     wartezeit             waiting price per hour of trip time (not a time)
//     freieSekunden         trip seconds free of the waiting price, s
//     maseinheitgesch       speed unit text: "km/h" (with unit "km") or "mph" (with "miles")
//     speed_limit           speed limit, in the speed unit; is_speed_limit: it is active
//     gwarnungakust         the audible speed warning is on
//     backgoundurl_appstorage  the app's own copy of the driver picture (name as stored)
//     notification_intervall   reminder "weekly" or "off"; startcounter: starts so far
//   running trip
//     zeitzaehler           the trip clock; its vergangeneSekunden are the trip's seconds
//     recording             a trip is being recorded
//     berechnunglaueft      the fare total follows the meter (from start to stop or reset)
//     strecke               odometer, km
//     anzeigestrecke        odometer in `unit` (km or miles)
//     gesamtpreiskm         distance part of the fare
//     gesamtpreiszeit       waiting part of the fare
//     gesamtbetrag          fare total: grundpreis + gesamtpreiskm + gesamtpreiszeit
//     startadressevo, zieladressevo  start and destination ("ziel") point of the trip
//     routevo               the stored route opened on the details screen
//   position and speed
//     letztlat, letztlon    current position, degrees; letztacc and acc its accuracy, m
//     letztspeed            m/s, of the latest update past the spike guard
//     lastspeed             m/s, of the latest accepted update (private)
//     ersterlat, ersterlon  first fix since start, degrees (0: none yet)
//     zwischenlat, zwischenlon  the odometer's reference point, degrees
//     letzterlat, letzterlon    the last fix that passed the jump guard, degrees
//     anzeigespeed          speed shown, a whole number in the speed unit
//     gcolor                colour of the speed figure: black, red over the limit
//     darfSpeedanzeigen     the speed sign may come forward by itself
//     warnungakdarfspielen  the warning sound is armed
//     speedschild_shown     the meter screen shows the speed sign, not the taxi sign
//     adresse               last looked-up address, its lines separated by '\n'
//   unit factors: meter_sek_in_kmh, meter_sek_in_mph (m/s to km/h, mph),
//     kilometerinmeilen (km to miles)
//   environment: mode "mobile" or "web"; versionnummer the app's version;
//     driver_img_width, driver_img_heigth (name as given) the picture's size in units;
//     darken the darkening cover's opacity, 0 to 1; tf the default text style
//   records (VO/): start..., ziel... the trip's start and destination; ...letztlat,
//     ...letztlon degrees; ...genauigkeit the accuracy text; gefahreneStrecke distance
//     in the route's `unit`; gefahreneZeit trip seconds; baseprice, cost, waitingprice,
//     freeseconds the tariff in force
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VO/SpeicherSettings.hpp"
#include "eigeneKlasse/Odometer.hpp"
#include "eigeneKlasse/Period.hpp"
#include "eigeneKlasse/TariffPlan.hpp"
#include "eigeneKlasse/TripFare.hpp"
#include "eigeneKlasse/TripTrace.hpp"
#include "runtime/Geometry.hpp"
#include "runtime/Services.hpp"
#include "runtime/Text.hpp"

class Zeitcounter;
class PositionVO;
class RouteVO;
class FleetDeletionVO;
class FleetPaymentVO;
class MySO;
class Speicher;

class AppVars {
public:
    AppVars() = delete;

    // ---- settings (saved): one static member a line of SPEICHER_SETTINGS ----
#define APPVARS_DECLARE_SETTING(type, name, ...) static type name;
    SPEICHER_SETTINGS(APPVARS_DECLARE_SETTING)
#undef APPVARS_DECLARE_SETTING

    // ---- stored lists (saved), newest first ----
    static std::vector<std::shared_ptr<RouteVO>> routeArray;
    static std::vector<std::shared_ptr<PositionVO>> positionarr;

    // ---- running trip and engine values ----
    static std::shared_ptr<Zeitcounter> zeitzaehler;
    static bool recording;
    static bool berechnunglaueft;
    static double strecke;         // km
    static double anzeigestrecke;  // in `unit`
    static double gesamtpreiskm;
    static double gesamtpreiszeit;
    static double gesamtbetrag;
    static std::shared_ptr<PositionVO> startadressevo;
    static std::shared_ptr<PositionVO> zieladressevo;
    static std::shared_ptr<RouteVO> routevo;
    // The period the saved routes and the statistics show, for the whole run.
    static PeriodKind historyPeriod;
    // The saved routes list's offset when Details left it, until the details' Back
    // brings the list back there.
    static std::optional<double> routesListReturn;
    // The running trip as it would be recorded now, kept in the store so that a trip the
    // process did not live to record is recorded at the next start; null: no trip runs.
    static std::shared_ptr<RouteVO> laufendeFahrt;
    // The running trip's path, fed by the accepted fixes from its start to its stop.
    static TripTrace tripTrace;

    // ---- the fleet's outbox (saved while it holds something; FleetSender sends it) ----
    static std::optional<std::string> fleetMeterId;                       // made once, where a fleet database is set
    static std::vector<std::shared_ptr<RouteVO>> fleetTrips;              // oldest first
    static std::vector<std::shared_ptr<FleetDeletionVO>> fleetDeletions;  // oldest first
    static std::vector<std::shared_ptr<FleetPaymentVO>> fleetPayments;    // oldest first

    // What a trip is charged by, and the units its figures are in.
    struct Tariff {
        double grundpreis = 0, preis = 0, wartezeit = 0, freieSekunden = 0;
        std::string currency, unit, maseinheitgesch;
    };
    // The tariff a trip on the meter runs on, taken at its start; unset while the meter
    // stands idle, and then the settings apply.
    static std::optional<Tariff> fahrtTarif;
    static const Tariff& tariff();
    // The trip's fare part by part, on the plans of its start (eigeneKlasse/TripFare.hpp);
    // not running while the meter stands idle.
    static TripFare tripFare;

    // ---- tariff plans (saved) ----
    // The plans as the driver set them up; empty: the one tariff of the settings above,
    // as before there were plans. Plan 1's prices are always grundpreis, preis,
    // wartezeit and freieSekunden.
    static std::vector<TariffPlan> tarifplaene;
    static std::size_t tarifwahl;  // the plan chosen by hand, an index into tariffPlans()
    // Every plan, at least the one of the settings.
    static std::vector<TariffPlan> tariffPlans();
    // The plan in force at `now`: the first whose days and hours hold it, else the one
    // chosen by hand.
    static std::size_t planInForce(rt::Date now);
    // While a trip runs, switches it to the plan in force once a minute has turned.
    static void followPlanSchedule(rt::Date now);
    // The odometer stands still: the meter shows a stopped trip, whose figures are those
    // of its stop.
    static bool streckeAngehalten;

    // ---- position and speed values ----
    static bool gpsstatus;
    static std::uint64_t acceptedFixes;  // fixes that passed the accuracy limit since the start
    static const int gpsUpdateIntervall = 100;
    static double letztlat, letztlon;  // 40.706751, -74.010101
    static double letztacc;            // 6
    static double acc;                 // 6
    static double letztspeed;          // 0
    static double ersterlat, ersterlon;
    static double zwischenlat, zwischenlon;
    static double letzterlat, letzterlon;
    static double anzeigespeed;
    static rt::Color gcolor;                    // black
    static bool darfSpeedanzeigen;              // true
    static bool warnungakdarfspielen;           // true
    static bool speedschild_shown;              // false
    static std::optional<std::string> adresse;  // unset

    // ---- unit factors ----
    static constexpr double meter_sek_in_kmh = 3.6;
    static constexpr double meter_sek_in_mph = 2.2369;
    static constexpr double kilometerinmeilen = 0.621371192;

    // ---- environment and appearance ----
    static std::string mode;              // "web"
    static std::string versionnummer;     // "1"
    static std::string Application_name;  // "Quentaro"
    static std::string GOOGLE_ANALYTICS_TRACKING_ID;
    static std::string app_Url;
    static std::string backgroundurl_alternativ;        // "assets/bild/Driver.png"
    static double driver_img_width, driver_img_heigth;  // 170, 210
    static double darken;                               // 0.5
    static rt::TextFormat tf;                           // Verdana 35 white
    static constexpr rt::Color black = 0x000000, white = 0xFFFFFF, red = 0xFF0000, yellow = 0xFFFF00, green = 0x00FF00;

    // ---- persistence ----
    // Saves the state as it is now. It is written off the window's thread, in order, and
    // is on the device when speicherSOWarten() returns and before the app ends.
    static void speicherSO();
    // Saves laufendeFahrt alone, beside the state: in order with speicherSO's saves, at a
    // cost of one route whatever the lists hold.
    static void speicherFahrt();
    static void speicherSOWarten();  // returns when every save made is on the device
    // True when the store holds all that was ever saved in it: no copy of the state or of
    // the checkpoint lies aside unread.
    static bool speicherVollstaendig();
    // Loads the stored state, all of it at once.
    static void holeSO();
    // The start's part: the settings at once, and the stored lists on a thread of the
    // store's side where the store can hand over the settings alone. Until listenAbwarten()
    // has taken them in, the lists hold only what was made since; everything that reads
    // or saves the lists waits for them first (speicherSO itself does).
    static void holeEinstellungen();
    static void listenAbwarten();

    // ---- start-up: load, fonts and text style, clock -> fare, position sensor ----
    static void start();
    // Brings into being what needs the platform: the trip clock (on the stage's clock)
    // and the opened store. Main's class initialisation calls it; start() makes sure.
    static void init();

    // ---- language ----
    static void set_languages();

    // ---- metering ----
    static constexpr const char* kWarningSound = "assets/sound/warning.wav";
    // m: a fix less accurate than this is dropped; one whose accuracy the source did not
    // report counts as this accurate.
    static constexpr double accuracyLimit = 45;
    static void onGeoUpdate(const rt::PositionUpdate& update);
    static void onSekundenIntervall();
    static void rechneMasEinheit();
    // The trip start calls it before the trip's first position update: when the
    // odometer's reference point lies more than 1 km from the current position (left
    // behind by a jump or a gap before the trip), it moves to the current position, so
    // that the trip neither measures from it nor waits for the jump guard to confirm the
    // new place. Otherwise nothing changes. The odometer and the fare are not touched.
    static void jumpReferenceToTripStart();
    // The trip start (after the odometer is zeroed) begins the trip's measure; the Stop
    // press counts the part-step still open where the trip was measured by positions
    // (the fare follows it).
    static void startTripMeasure();
    static void closeTripDistance();
    // How the trip was measured: the rule, the percent of its seconds with fixes.
    static Odometer::Rule tripRule();
    static double tripFixShare();

    // ---- date and duration texts ----
    static std::string convert_date_to_Date_fullYear(rt::Date d);
    static std::string convert_date_to_Hour_inclSecond(rt::Date d);
    static std::string convert_to_Zeit_String(double seconds);

    // Restores every default and drops the store, the sensor and the clock, so that a
    // test can start the application anew in the same process.
    static void resetForTest();

private:
    static std::string convert_digit(double n);
    static double getEntfernung(double lat1, double lon1, double lat2, double lon2);
    static void fareUpdate();
    static void geschwarnung();
    static bool confirmsNewPlace(const rt::PositionUpdate& update);
    static MySO& mySO();
    friend class StoreRoom;                       // looks at the store's room after each save
    static void takeSettings(const Speicher& s);  // the stored settings of a record read
    static void takeLists(Speicher& s);           // the stored lists and checkpoint of a record read

    // m/s: speed of the latest accepted update, which the spike guard compares against
    // (letztspeed is that of the latest update past the spike guard, accepted or not).
    static double lastspeed;
    static bool zeroAfterFastDropped;     // a zero speed after fast driving was dropped
    static std::int64_t lastPassedFixMs;  // ms: time of letzterlat, letzterlon; none while
                                          // only one fix has shown the place
    static double farFixLat, farFixLon;   // latest fix beyond the jump limit
    static int farFixes;                  // such fixes in a row
    static Odometer odometer;             // the distance rules and the trip's measure
    static double warningBand;            // 5 % of the limit: at or below limit - band the warning re-arms
    static bool warningPlaying;           // the warning sound is playing
};
