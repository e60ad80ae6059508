#include "eigeneKlasse/FleetSender.hpp"

#include <algorithm>

#include "Sprache/Lang.hpp"
#include "VO/FleetDeletionVO.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/EventNames.hpp"
#include "eigeneKlasse/FleetRow.hpp"
#include "runtime/Date.hpp"
#include "runtime/Stage.hpp"
#include "runtime/Uuid.hpp"

namespace {
std::shared_ptr<FleetSender>& instance() {
    static std::shared_ptr<FleetSender> sender;
    return sender;
}

const std::string& statusText(rt::FleetOutcome o) {
    switch (o) {
    case rt::FleetOutcome::LoginRefused:
        return Lang::fleet_login_refused;
    case rt::FleetOutcome::NoTable:
        return Lang::fleet_no_table;
    case rt::FleetOutcome::Refused:
        return Lang::fleet_refused;
    default:
        return Lang::fleet_unreachable;
    }
}

bool hasTripId(const RouteVO& r) { return r.tripid() && !r.tripid()->empty(); }
}  // namespace

FleetSender& FleetSender::get() {
    auto& s = instance();
    if (!s) s = std::make_shared<FleetSender>();
    return *s;
}

void FleetSender::resetForTest() { instance().reset(); }

bool FleetSender::configured() { return rt::platform().fleet != nullptr; }

void FleetSender::start() {
    if (!configured()) return;
    if (!AppVars::fleetMeterId) AppVars::fleetMeterId = rt::newUuid();
    sendNext();
}

void FleetSender::queueTrip(const std::shared_ptr<RouteVO>& route) {
    if (!configured() || !route || !hasTripId(*route)) return;
    AppVars::fleetTrips.push_back(route);
    sendNext();
}

void FleetSender::queueDeletion(const RouteVO& route) {
    if (!configured() || !hasTripId(route)) return;
    auto d = std::make_shared<FleetDeletionVO>();
    d->tripid(*route.tripid());
    d->deletedate(rt::dateSource().now());
    AppVars::fleetDeletions.push_back(std::move(d));
    sendNext();
}

void FleetSender::replaced(const std::shared_ptr<RouteVO>& before, const std::shared_ptr<RouteVO>& after) {
    std::replace(AppVars::fleetTrips.begin(), AppVars::fleetTrips.end(), before, after);
}

void FleetSender::sendNext() {
    rt::FleetDatabase* fleet = rt::platform().fleet;
    if (!fleet || inFlight_ || retry_.pending() || !AppVars::fleetMeterId) return;
    rt::FleetRow row;
    if (!AppVars::fleetTrips.empty()) {
        const RouteVO& trip = *AppVars::fleetTrips.front();
        row = FleetRow::trip(trip, *AppVars::fleetMeterId);
        sentTrip_ = true;
        sentId_ = *trip.tripid();
    } else if (!AppVars::fleetDeletions.empty()) {
        const FleetDeletionVO& d = *AppVars::fleetDeletions.front();
        row = FleetRow::deletion(d, *AppVars::fleetMeterId);
        sentTrip_ = false;
        sentId_ = d.tripid().value_or("");
    } else {
        return;
    }
    inFlight_ = true;
    const std::uint64_t send = ++sends_;
    fleet->send(row, [weak = weak_from_this(), send](rt::FleetOutcome o) {
        if (auto me = weak.lock()) me->onOutcome(send, o);
    });
}

void FleetSender::onOutcome(std::uint64_t send, rt::FleetOutcome outcome) {
    if (send != sends_) return;
    inFlight_ = false;
    if (outcome != rt::FleetOutcome::Delivered) {
        if (told_ != outcome) say(statusText(outcome));
        told_ = outcome;
        if (rt::Stage* stage = rt::platform().stage)
            retry_ = rt::OneShot(stage->clock(), delayMs_, [this] { sendNext(); });
        delayMs_ = std::min(delayMs_ * 2, kLongestRetryMs);
        return;
    }
    delayMs_ = kFirstRetryMs;
    removeSent();
    AppVars::speicherSO();
    if (AppVars::fleetTrips.empty() && AppVars::fleetDeletions.empty() && told_) {
        told_.reset();
        say(Lang::fleet_all_sent);
    }
    sendNext();
}

// The entry sent leaves the outbox: found again by its trip id, since a queued trip may have
// been replaced by a changed copy meanwhile.
void FleetSender::removeSent() {
    if (sentTrip_) {
        auto it = std::find_if(AppVars::fleetTrips.begin(), AppVars::fleetTrips.end(),
                               [&](const auto& r) { return r->tripid() == sentId_; });
        if (it != AppVars::fleetTrips.end()) AppVars::fleetTrips.erase(it);
    } else {
        auto it = std::find_if(AppVars::fleetDeletions.begin(), AppVars::fleetDeletions.end(),
                               [&](const auto& d) { return d->tripid() == sentId_; });
        if (it != AppVars::fleetDeletions.end()) AppVars::fleetDeletions.erase(it);
    }
}

void FleetSender::say(const std::string& text) { dispatchEvent(EventName::fleet_status, text); }
