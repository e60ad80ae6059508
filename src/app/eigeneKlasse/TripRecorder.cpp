#include "eigeneKlasse/TripRecorder.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "Sprache/Lang.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/ReceiptNumbers.hpp"
#include "eigeneKlasse/Adress_Request.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/FleetSender.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "eigeneKlasse/TripTrace.hpp"
#include "eigeneKlasse/Zeitcounter.hpp"
#include "runtime/Date.hpp"
#include "runtime/Stage.hpp"
#include "runtime/Uuid.hpp"

namespace {
std::shared_ptr<TripRecorder>& instance() {
    static std::shared_ptr<TripRecorder> recorder;
    return recorder;
}

double tripSeconds() { return AppVars::zeitzaehler ? AppVars::zeitzaehler->vergangeneSekunden() : 0; }

std::string accuracyText() { return Lang::accuracy + ": " + Formats::number(AppVars::acc) + " meter"; }

// The fare as a stop settles it now: a minimum fare, a rounding step. A fare they leave
// as it was keeps its figure as the meter shows it.
double settledFare() {
    const double settled = AppVars::tripFare.settledTotal();
    const std::string& currency = AppVars::tariff().currency;
    return minorUnits(settled, currency) != minorUnits(AppVars::tripFare.total(), currency) ? settled
                                                                                            : AppVars::gesamtbetrag;
}

bool sameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// A trip is known by its own id, or, stored before it had one, by its start: the moment
// of the press and the fix it was made at.
bool sameTrip(const RouteVO& a, const RouteVO& b) {
    if (a.tripid() || b.tripid()) return a.tripid() == b.tripid();
    return a.startdate() && a.startdate() == b.startdate() && sameNumber(a.startletztlat(), b.startletztlat()) &&
           sameNumber(a.startletztlon(), b.startletztlon());
}
}  // namespace

TripRecorder& TripRecorder::get() {
    auto& r = instance();
    if (!r) r = std::make_shared<TripRecorder>();
    return *r;
}

void TripRecorder::resetForTest() { instance().reset(); }

std::string TripRecorder::noAddressText(double lat, double lon) {
    return Lang::position + ": " + Formats::coordinates4(lat, lon);
}

void TripRecorder::setState(State s) {
    state_ = s;
    dispatchEvent(EventName::trip_changed);
}

// ---- presses ----

void TripRecorder::start() {
    if (state_ != State::Idle && state_ != State::Recorded) return;
    // A press before the stored lists are in: the trip needs the stored tariff plans, and
    // a trip the last run left on the meter is recorded first, not written over.
    AppVars::listenAbwarten();
    if (AppVars::laufendeFahrt) recoveredEarly_ = recoverCheckpoint();
    ++trip_;
    // The start keeps the time, fix and accuracy of the press; its address, when it
    // comes, replaces only the coordinates text.
    route_ = std::make_shared<RouteVO>();
    route_->tripid(rt::newUuid());
    // The path is written from the first fix on; a trip whose trace cannot be written
    // runs without one.
    if (const std::string trace = TripTrace::nameFor(*route_->tripid()); AppVars::tripTrace.begin(trace))
        route_->trace(trace);
    route_->startadresse(noAddressText(AppVars::letztlat, AppVars::letztlon));
    route_->startgenauigkeit(accuracyText());
    route_->startdate(rt::dateSource().now());
    route_->startletztlat(AppVars::letztlat);
    route_->startletztlon(AppVars::letztlon);
    // The trip is charged by the tariff of its start, whatever the settings become: the
    // plan in force now, and the others as they are now for the switches of its hours.
    AppVars::fahrtTarif.reset();
    AppVars::fahrtTarif = AppVars::tariff();
    const std::vector<TariffPlan> plans = AppVars::tariffPlans();
    const std::size_t plan = AppVars::planInForce(rt::dateSource().now());
    AppVars::tripFare.start(plans, plan, AppVars::tarifwahl, AppVars::fahrtTarif->currency);
    AppVars::fahrtTarif->grundpreis = AppVars::tripFare.startPlan().grundpreis;
    AppVars::fahrtTarif->preis = AppVars::tripFare.startPlan().preis;
    AppVars::fahrtTarif->wartezeit = AppVars::tripFare.startPlan().wartezeit;
    AppVars::fahrtTarif->freieSekunden = AppVars::tripFare.startPlan().freieSekunden;
    AppVars::streckeAngehalten = false;
    AppVars::berechnunglaueft = true;
    AppVars::anzeigestrecke = 0;
    AppVars::strecke = 0;
    // A reference point left far behind before the trip is not where the trip starts.
    AppVars::jumpReferenceToTripStart();
    AppVars::startTripMeasure();
    AppVars::gesamtpreiskm = 0;
    AppVars::gesamtpreiszeit = 0;
    AppVars::gesamtbetrag = AppVars::tripFare.total();  // the base price, or the flat fare
    AppVars::recording = true;
    clock_.clear();
    if (AppVars::zeitzaehler) {
        AppVars::zeitzaehler->reset();
        AppVars::zeitzaehler->start();
        clock_ +=
            AppVars::zeitzaehler->addEventListener(EventName::Sekunden_Intervall, [this](rt::Event&) { onSecond(); });
    }
    startLookup(Role::Start);
    setState(State::Running);
    checkpoint();
}

void TripRecorder::stop() {
    if (!running()) return;
    breakCheckpoint_.cancel();
    AppVars::closeTripDistance();  // while the fare still follows the odometer
    AppVars::tripTrace.finish();
    AppVars::berechnunglaueft = false;
    AppVars::recording = false;
    if (AppVars::zeitzaehler) AppVars::zeitzaehler->stop();
    // What the car drives from now on is no part of this trip.
    AppVars::streckeAngehalten = true;
    AppVars::gesamtbetrag = settledFare();
    route_ = snapshot();
    setState(State::Waiting);
    checkpoint();
    startLookup(Role::Destination);
    rt::Stage* stage = rt::platform().stage;
    if (!stage) return;  // no clock to wait on: the exit records it
    destinationWait_ = rt::OneShot(stage->clock(), kDestinationWaitMs, [weak = weak_from_this(), trip = trip_] {
        if (auto me = weak.lock()) me->onLookup(Role::Destination, trip, std::nullopt);
    });
}

void TripRecorder::addToFare(FareLine line) {
    if (!running()) return;
    AppVars::tripFare.add(std::move(line));
    AppVars::gesamtbetrag = AppVars::tripFare.total();
    checkpoint();  // a kill from now on keeps it
    dispatchEvent(EventName::trip_fare);
}

void TripRecorder::takeBreak() {
    if (state_ != State::Running) return;
    if (AppVars::zeitzaehler) AppVars::zeitzaehler->stop();
    AppVars::recording = false;
    setState(State::OnBreak);
    checkpoint();
    checkpointOnBreak();
}

void TripRecorder::endBreak() {
    if (state_ != State::OnBreak) return;
    breakCheckpoint_.cancel();
    if (AppVars::zeitzaehler) AppVars::zeitzaehler->start();
    AppVars::recording = true;
    setState(State::Running);
}

void TripRecorder::reset() {
    if (running()) return;
    if (state_ == State::Waiting) record(false);
    zeroMeter();
    setState(State::Idle);
}

void TripRecorder::finishForExit() {
    if (running()) stop();
    if (state_ == State::Waiting) record(false);
}

std::shared_ptr<RouteVO> TripRecorder::recoverCheckpoint() {
    // On a trip the checkpoint is the trip's own; one left by the last run was taken at its start.
    if (state_ != State::Idle && state_ != State::Recorded) return std::exchange(recoveredEarly_, nullptr);
    const auto checkpoint = std::exchange(AppVars::laufendeFahrt, nullptr);
    if (!checkpoint) return nullptr;
    // The checkpoint goes only once the record holding the trip is on the device; a run
    // that ended in between left both, and the trip is counted once.
    const bool recorded = std::any_of(AppVars::routeArray.begin(), AppVars::routeArray.end(),
                                      [&](const auto& r) { return sameTrip(*r, *checkpoint); });
    std::shared_ptr<RouteVO> route;
    if (!recorded) {
        route = numbered(*checkpoint);
        AppVars::routeArray.insert(AppVars::routeArray.begin(), route);
        FleetSender::get().queueTrip(route);
        AppVars::speicherSO();
    }
    AppVars::speicherFahrt();
    return route;
}

void TripRecorder::removeUnrecordedTraces() {
    if (!AppVars::speicherVollstaendig()) return;
    std::set<std::string> named;
    auto keep = [&](const std::shared_ptr<RouteVO>& r) {
        if (r && r->trace()) named.insert(*r->trace());
    };
    for (const auto& r : AppVars::routeArray) keep(r);
    for (const auto& r : AppVars::fleetTrips) keep(r);
    for (const auto& r : {AppVars::laufendeFahrt, route_, recorded_}) keep(r);
    TripTrace::removeAllBut(named);
}

// ---- lookups ----

void TripRecorder::startLookup(Role role) {
    auto lookup = std::make_shared<Adress_Request>();
    auto weak = weak_from_this();
    const std::uint64_t trip = trip_;
    lookup->addEventListener(EventName::alles_geladen, [weak, role, trip](rt::Event&) {
        if (auto me = weak.lock()) me->onLookup(role, trip, AppVars::adresse.value_or(""));
    });
    for (const char* failed : {EventName::no_answer, EventName::no_geo_support})
        lookup->addEventListener(failed, [weak, role, trip](rt::Event&) {
            if (auto me = weak.lock()) me->onLookup(role, trip, std::nullopt);
        });
    lookup->addEventListener(EventName::lookup_status, [weak](rt::Event& e) {
        if (auto me = weak.lock()) me->dispatchEvent(EventName::lookup_status, e.data);
    });
    (role == Role::Start ? startLookup_ : destinationLookup_) = lookup;
    lookup->init();
}

void TripRecorder::onLookup(Role role, std::uint64_t trip, const std::optional<std::string>& address) {
    if (trip != trip_ || !route_) return;  // a later trip or a reset has come since
    if (role == Role::Start) {
        if (!address) return;
        fillAddress(role, *address);
        if (state_ == State::Recorded) AppVars::speicherSO();  // the record is stored already
        return;
    }
    if (state_ != State::Waiting) return;  // recorded already
    if (address) fillAddress(role, *address);
    record(true);
}

// A record handed to a save may still be written out while the app goes on: it is never
// changed, but replaced by a changed copy wherever it is kept.
void TripRecorder::fillAddress(Role role, const std::string& address) {
    auto filled = route_->copy();
    if (role == Role::Start)
        filled->startadresse(address);
    else
        filled->zieladresse(address);
    replaceRoute(route_, filled);
    dispatchEvent(EventName::trip_address, address);
}

void TripRecorder::replaceRoute(std::shared_ptr<RouteVO> old, const std::shared_ptr<RouteVO>& changed) {
    std::replace(AppVars::routeArray.begin(), AppVars::routeArray.end(), old, changed);
    for (auto* kept : {&AppVars::laufendeFahrt, &AppVars::routevo, &get().route_, &get().recorded_})
        if (*kept == old) *kept = changed;
    FleetSender::get().replaced(old, changed);
}

// ---- record and checkpoint ----

// The record as stored: a copy with the next receipt number, since the record itself may
// be in a save still being written (a checkpoint).
std::shared_ptr<RouteVO> TripRecorder::numbered(const RouteVO& route) {
    auto r = route.copy();
    r->receiptnumber(ReceiptNumbers::next());
    return r;
}

// The trip as it would be recorded now: the start, the tariff it runs on, the figures of
// this moment and the present position as its destination.
std::shared_ptr<RouteVO> TripRecorder::snapshot() const {
    auto r = route_->copy();
    r->zieladresse(noAddressText(AppVars::letztlat, AppVars::letztlon));
    r->zielgenauigkeit(accuracyText());
    r->zieldate(rt::dateSource().now());
    r->zielletzlat(AppVars::letztlat);
    r->zielletzlon(AppVars::letztlon);
    const AppVars::Tariff t = AppVars::tariff();
    r->currency(t.currency);
    r->unit(t.unit);
    r->baseprice(t.grundpreis);
    r->cost(t.preis);
    r->waitingprice(t.wartezeit);
    r->freeseconds(t.freieSekunden);
    r->drivername(AppVars::driver_name);
    // A checkpoint is recorded as the stop of its moment would be, at the settled fare
    // its lines add up to.
    r->gesamtbetrag(settledFare());
    r->gefahreneStrecke(AppVars::anzeigestrecke);
    r->gefahreneZeit(tripSeconds());
    r->driver_id(0);
    r->distancerule(Odometer::storedName(AppVars::tripRule()));
    r->fixshare(AppVars::tripFixShare());
    if (AppVars::tripFare.running()) {
        r->tariffname(AppVars::tripFare.startPlan().name);
        r->vatrate(AppVars::tripFare.startPlan().vatrate);
        r->farelines(AppVars::tripFare.lines());
    }
    return r;
}

void TripRecorder::record(bool summary) {
    destinationWait_.cancel();
    route_ = numbered(*route_);
    // Saved at once, queued for the fleet in the same save; the checkpoint goes once that
    // save is on the device.
    AppVars::routeArray.insert(AppVars::routeArray.begin(), route_);
    AppVars::laufendeFahrt.reset();
    FleetSender::get().queueTrip(route_);
    AppVars::speicherSO();
    AppVars::speicherFahrt();
    recorded_ = route_;
    setState(State::Recorded);
    dispatchEvent(EventName::trip_recorded, summary ? "summary" : "");
}

void TripRecorder::checkpoint() {
    AppVars::tripTrace.sync();  // the path driven so far goes onto the device with the figures
    AppVars::laufendeFahrt = state_ == State::Waiting ? route_ : snapshot();
    checkpointSecond_ = tripSeconds();
    checkpointKm_ = AppVars::strecke;
    AppVars::speicherFahrt();
}

void TripRecorder::onSecond() {
    if (state_ == State::Running && tripSeconds() - checkpointSecond_ >= kCheckpointSeconds) checkpoint();
}

// On a break the trip clock stands, while the distance and its fare still grow with the
// car: the break keeps its own checkpoints, on the stage's clock, once the car has moved.
void TripRecorder::checkpointOnBreak() {
    rt::Stage* stage = rt::platform().stage;
    if (!stage) return;
    breakCheckpoint_ = rt::OneShot(stage->clock(), kCheckpointSeconds * 1000, [weak = weak_from_this()] {
        auto me = weak.lock();
        if (!me || me->state_ != State::OnBreak) return;
        if (AppVars::strecke != me->checkpointKm_) me->checkpoint();
        me->checkpointOnBreak();
    });
}

void TripRecorder::zeroMeter() {
    ++trip_;  // what is still out for the trip has nothing more to fill
    AppVars::tripTrace.finish();
    destinationWait_.cancel();
    breakCheckpoint_.cancel();
    clock_.clear();
    startLookup_.reset();
    destinationLookup_.reset();
    route_.reset();
    AppVars::fahrtTarif.reset();
    AppVars::tripFare = TripFare{};
    AppVars::streckeAngehalten = false;
    AppVars::berechnunglaueft = false;
    AppVars::recording = false;
    AppVars::anzeigestrecke = 0;
    AppVars::strecke = 0;
    AppVars::gesamtpreiskm = 0;
    AppVars::gesamtpreiszeit = 0;
    AppVars::gesamtbetrag = 0;
    if (AppVars::zeitzaehler) AppVars::zeitzaehler->reset();
}
