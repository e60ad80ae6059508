#pragma once
// Delivers the fleet's outbox to the fleet's database, where one is set: the queued trips
// (AppVars::fleetTrips) in the order recorded, then the deletions (AppVars::fleetDeletions),
// so that a trip's row always goes before its deletion, then the payments the driver chose
// (AppVars::fleetPayments). One row is out at a time; an entry leaves the outbox only when
// the server has it, in a save. A send that fails is tried again after kFirstRetryMs, then
// after twice as long each time up to kLongestRetryMs, for as long as it takes: nothing
// queued is ever dropped. A payment that fails holds back only the payments: a database
// without their table still gets every trip and deletion as soon as it is queued.
//
// The status bar hears of it once per change: "on_fleet_status" (data: the text) when the
// database cannot be reached or refuses, and once more when the outbox is empty again.
// Without a fleet database nothing is queued, nothing sent and nothing said.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/Clock.hpp"
#include "runtime/Event.hpp"
#include "runtime/Services.hpp"

class RouteVO;
class FleetPaymentVO;

class FleetSender : public rt::EventDispatcher, public std::enable_shared_from_this<FleetSender> {
public:
    static constexpr double kFirstRetryMs = 2000;
    static constexpr double kLongestRetryMs = 5 * 60 * 1000;

    static FleetSender& get();
    static void resetForTest();

    // True when a fleet database is set.
    static bool configured();
    // The start's part: the meter's id is made once and kept in the store; what an earlier
    // run left in the outbox goes out.
    void start();
    // A route just put among the stored routes, or deleted from them: queued for the fleet
    // when it has a trip id. The caller's next save holds it.
    void queueTrip(const std::shared_ptr<RouteVO>& route);
    void queueDeletion(const RouteVO& route);
    // The driver chose how the route was paid, or changed the choice.
    void queuePayment(const RouteVO& route);
    // A queued route was replaced by a changed copy (its start address came late).
    void replaced(const std::shared_ptr<RouteVO>& before, const std::shared_ptr<RouteVO>& after);

    // The wait before the next try, after a failure (tests read it).
    double retryDelayMs() const { return trips_.delayMs; }

private:
    enum class Kind { Trip, Deletion, Payment };
    // The waits after failures: one for the trips and deletions, one for the payments.
    struct Backoff {
        double delayMs = kFirstRetryMs;  // the wait after the next failure
        rt::OneShot retry;
    };

    void sendNext();
    void onOutcome(std::uint64_t send, rt::FleetOutcome outcome);
    void removeSent();
    void say(const std::string& text);

    std::uint64_t sends_ = 0;  // counts sends: an answer belongs to the latest
    bool inFlight_ = false;
    Kind sent_ = Kind::Trip;                       // what the row out is
    std::string sentId_;                           // the trip id of the row out
    std::shared_ptr<FleetPaymentVO> sentPayment_;  // the payment out: a trip may have several
    Backoff trips_, payments_;
    std::optional<rt::FleetOutcome> told_;  // the failure the status bar has said
};
