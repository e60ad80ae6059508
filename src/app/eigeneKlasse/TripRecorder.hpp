#pragma once
// The meter's one trip, whatever screen is shown: its states, the tariff it runs on, the
// lookups of its start and destination, its checkpoint in the store and its record.
//
//   Idle ──start──> Running <──break / its end──> OnBreak
//   Running, OnBreak ──stop──> Waiting (the figures of the stop are the record's)
//   Waiting ──destination answer, no answer, time limit──> Recorded (with summary)
//   Waiting ──reset, exit──> Recorded (with the coordinates text), then reset or exit
//   Running, OnBreak ──exit──> Recorded (stopped, with the coordinates text)
//   Recorded ──reset──> Idle; Idle, Recorded ──start──> Running
//
// Any other press in a state changes nothing; in particular a stopped trip that waits
// for its destination takes no second stop and no new start. Only a stopped trip is
// recorded. The screens send the presses and show what the events say:
//   "on_trip_changed"   the state changed
//   "on_trip_address"   an address came for the trip (data: its lines)
//   "on_trip_recorded"  the trip is first among the stored routes (data: "summary" when
//                       its summary is to be shown)
//   "on_lookup_status"  the status bar's text of a lookup (data: the text)
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/Clock.hpp"
#include "runtime/Event.hpp"
#include "eigeneKlasse/EventNames.hpp"
#include "eigeneKlasse/FareLines.hpp"

class Adress_Request;
class RouteVO;

class TripRecorder : public rt::EventDispatcher, public std::enable_shared_from_this<TripRecorder> {
public:
    enum class State { Idle, Running, OnBreak, Waiting, Recorded };

    // The longest wait for the destination's address after a stop: the web client's
    // time limit (15 s) and a margin.
    static constexpr double kDestinationWaitMs = 16000;
    // The most trip seconds between two checkpoints of a running trip, and the most
    // seconds on a break between a move of the car and its checkpoint.
    static constexpr double kCheckpointSeconds = 10;

    static TripRecorder& get();
    static void resetForTest();

    State state() const { return state_; }
    bool running() const { return state_ == State::Running || state_ == State::OnBreak; }

    // The driver's presses.
    void start();
    void stop();
    void takeBreak();
    void endBreak();
    void reset();
    // An extra, a tip or a discount, added to the running trip's fare at once and kept in
    // its checkpoint; nothing while no trip runs.
    void addToFare(FareLine line);
    // The exit sequence's part: a trip on the meter that is not recorded yet is stopped
    // and recorded now, without waiting for an address.
    void finishForExit();
    // The start's part: a trip checkpointed by a run that ended without recording it is
    // recorded with the checkpoint's figures. The record, or null when there was none.
    std::shared_ptr<RouteVO> recoverCheckpoint();
    // The start's part, once the lists are in: deletes the traces that no stored route, no
    // checkpoint and no trip on the meter names, those of trips that never became a
    // route (ended before their first checkpoint reached the device, or their record
    // never did). Nothing while a copy of the stored state lies aside unread: its routes
    // may name them.
    void removeUnrecordedTraces();

    // The record of the trip on the meter: its start, and all of it from its stop on
    // (null while the meter is idle).
    const std::shared_ptr<RouteVO>& trip() const { return route_; }
    // The trip recorded last in this run (null before the first).
    const std::shared_ptr<RouteVO>& lastRecorded() const { return recorded_; }

    // A stored route changed after its record (an address, the payment) is a changed copy,
    // since the record may be in a save still being written: the copy takes its place
    // wherever the app keeps it. The caller saves.
    static void replaceRoute(std::shared_ptr<RouteVO> old, const std::shared_ptr<RouteVO>& changed);

    // The text of a position that got no address: its coordinates, four decimals.
    static std::string noAddressText(double lat, double lon);

private:
    enum class Role { Start, Destination };

    void setState(State s);
    void startLookup(Role role);
    void onLookup(Role role, std::uint64_t trip, const std::optional<std::string>& address);
    void fillAddress(Role role, const std::string& address);
    std::shared_ptr<RouteVO> snapshot() const;
    static std::shared_ptr<RouteVO> numbered(const RouteVO& route);
    void record(bool summary);
    void checkpoint();
    void onSecond();
    void checkpointOnBreak();
    void zeroMeter();

    State state_ = State::Idle;
    std::uint64_t trip_ = 0;          // counts trips and resets: an answer belongs to its trip
    std::shared_ptr<RouteVO> route_;  // the trip's record: its start, then all of it at the stop
    std::shared_ptr<RouteVO> recorded_;
    std::shared_ptr<RouteVO> recoveredEarly_;  // recorded by a start before the lists were in
    std::shared_ptr<Adress_Request> startLookup_, destinationLookup_;
    rt::OneShot destinationWait_;
    rt::OneShot breakCheckpoint_;
    rt::Subscriptions clock_;
    double checkpointSecond_ = 0;  // trip second of the latest checkpoint
    double checkpointKm_ = 0;      // the odometer at the latest checkpoint
};
