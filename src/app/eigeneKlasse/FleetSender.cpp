/*
 * Sends queued trips, deletions and payments to the fleet's database, one row at a time. The queue
 * methods add an entry to the lists in AppVars and call sendNext, which picks the next entry and
 * notes what is out. The answer reaches onOutcome, which arms a retry or else removes the entry,
 * saves and calls sendNext again, so one success draws the next send. No row goes out while the
 * meter has no id, which start makes.
 */
#include "eigeneKlasse/FleetSender.hpp"

#include <algorithm>

#include "Sprache/Lang.hpp"
#include "VO/FleetDeletionVO.hpp"
#include "VO/FleetPaymentVO.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/EventNames.hpp"
#include "eigeneKlasse/FleetRow.hpp"
#include "runtime/Date.hpp"
#include "runtime/Stage.hpp"
#include "runtime/Uuid.hpp"

namespace {
// Held by a shared pointer because the send callback uses weak_from_this(), which finds nothing
// for an object no shared pointer owns.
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
    // The list holds the route itself, not a copy; its row is built when its turn comes.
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

void FleetSender::queuePayment(const RouteVO& route) {
    if (!configured() || !hasTripId(route) || !route.payment()) return;
    auto p = std::make_shared<FleetPaymentVO>();
    p->tripid(*route.tripid());
    p->payment(*route.payment());
    p->chosendate(rt::dateSource().now());
    AppVars::fleetPayments.push_back(std::move(p));
    sendNext();
}

void FleetSender::replaced(const std::shared_ptr<RouteVO>& before, const std::shared_ptr<RouteVO>& after) {
    // Compares pointers, not contents. The new route takes the old one's place in the order; if
    // the old one is not queued, nothing changes.
    std::replace(AppVars::fleetTrips.begin(), AppVars::fleetTrips.end(), before, after);
}

void FleetSender::sendNext() {
    rt::FleetDatabase* fleet = rt::platform().fleet;
    // A call while a row is out or the trips' retry is waiting does nothing; the answer or the
    // timer calls again. The payments' wait is left to the payment branch, so that it holds back
    // payments alone.
    if (!fleet || inFlight_ || trips_.retry.pending() || !AppVars::fleetMeterId) return;
    rt::FleetRow row;
    if (!AppVars::fleetTrips.empty()) {
        const RouteVO& trip = *AppVars::fleetTrips.front();
        row = FleetRow::trip(trip, *AppVars::fleetMeterId);
        sent_ = Kind::Trip;
        sentId_ = *trip.tripid();
    } else if (!AppVars::fleetDeletions.empty()) {
        const FleetDeletionVO& d = *AppVars::fleetDeletions.front();
        row = FleetRow::deletion(d, *AppVars::fleetMeterId);
        sent_ = Kind::Deletion;
        sentId_ = d.tripid().value_or("");
    } else if (!AppVars::fleetPayments.empty() && !payments_.retry.pending()) {
        sentPayment_ = AppVars::fleetPayments.front();
        row = FleetRow::payment(*sentPayment_, *AppVars::fleetMeterId);
        sent_ = Kind::Payment;
    } else {
        return;
    }
    // Raised before the send: if the answer came during the call, raising it afterwards would
    // leave it set with no row out.
    inFlight_ = true;
    const std::uint64_t send = ++sends_;
    fleet->send(row, [weak = weak_from_this(), send](rt::FleetOutcome o) {
        if (auto me = weak.lock()) me->onOutcome(send, o);
    });
}

void FleetSender::onOutcome(std::uint64_t send, rt::FleetOutcome outcome) {
    // An answer to an earlier send must not remove or delay the entry that is out now.
    if (send != sends_) return;
    inFlight_ = false;
    Backoff& wait = sent_ == Kind::Payment ? payments_ : trips_;
    if (outcome != rt::FleetOutcome::Delivered) {
        if (told_ != outcome) say(statusText(outcome));
        told_ = outcome;
        // The waits run 2, 4, 8 and so on to 256 seconds, then 300, as the delay is doubled only
        // after the timer has taken it. Without a stage no timer is armed; the pending() test
        // below then keeps a failed payment from being picked again at once.
        if (rt::Stage* stage = rt::platform().stage)
            wait.retry = rt::OneShot(stage->clock(), wait.delayMs, [this] { sendNext(); });
        wait.delayMs = std::min(wait.delayMs * 2, kLongestRetryMs);
        // Trips and deletions queued behind a failed payment go now; the payments wait.
        if (sent_ == Kind::Payment && wait.retry.pending()) sendNext();
        return;
    }
    wait.delayMs = kFirstRetryMs;
    removeSent();
    // Saved after the removal, so that the store drops the delivered entry. If the app ends before
    // this, an entry saved earlier is still there and goes out again.
    AppVars::speicherSO();
    if (AppVars::fleetTrips.empty() && AppVars::fleetDeletions.empty() && AppVars::fleetPayments.empty() && told_) {
        told_.reset();
        say(Lang::fleet_all_sent);
    }
    sendNext();
}

// The entry sent leaves the outbox: a trip or deletion found again by its trip id, since a
// queued trip may have been replaced by a changed copy meanwhile; a payment as itself.
void FleetSender::removeSent() {
    if (sent_ == Kind::Trip) {
        auto it = std::find_if(AppVars::fleetTrips.begin(), AppVars::fleetTrips.end(),
                               [&](const auto& r) { return r->tripid() == sentId_; });
        if (it != AppVars::fleetTrips.end()) AppVars::fleetTrips.erase(it);
    } else if (sent_ == Kind::Payment) {
        // Matched by pointer, as two payments of one trip share its id and only one of them was
        // sent.
        std::erase(AppVars::fleetPayments, sentPayment_);
        sentPayment_.reset();
    } else {
        auto it = std::find_if(AppVars::fleetDeletions.begin(), AppVars::fleetDeletions.end(),
                               [&](const auto& d) { return d->tripid() == sentId_; });
        if (it != AppVars::fleetDeletions.end()) AppVars::fleetDeletions.erase(it);
    }
}

void FleetSender::say(const std::string& text) { dispatchEvent(EventName::fleet_status, text); }
