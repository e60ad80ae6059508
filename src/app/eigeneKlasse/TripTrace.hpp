#pragma once
// The path of the trip on the meter, written to its trace (rt::TraceStore) as it is
// driven. Of the accepted fixes it keeps, so that a shift's trace stays small:
//  - the trip's first fix, and the last one at the trip's end;
//  - a fix where the odometer counted a step (the distance between fixes, where the
//    receiver reports no speed): the path the fare was measured on;
//  - a fix kMaxGapMs after the last kept one, also while the car stands;
//  - a fix whose direction from the last kept one turns more than kTurnDegrees from the
//    leg before it, once it lies kMinLegM away (a standing receiver's scatter, which
//    turns every way, stays closer).
// Ten hours of driving keep about 3,600 points and one more for each turn.
//
// Every kept fix reaches the system at once (a killed app keeps it); sync() puts them
// on the device, which the trip does with each checkpoint of the meter.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "runtime/Services.hpp"

class RouteVO;

class TripTrace {
public:
    static constexpr std::int64_t kMaxGapMs = 10000;
    static constexpr double kTurnDegrees = 5;
    static constexpr double kMinLegM = 20;

    // The trace of the trip `tripId`, relative to the data folder.
    static std::string nameFor(const std::string& tripId) { return "traces/" + tripId; }

    // The trace a stored route names, read; nullopt when it names none.
    static std::optional<rt::TraceContent> of(const RouteVO& route);
    // Deletes the trace a stored route names, with the route.
    static void removeOf(const RouteVO& route);
    // Deletes every trace but those named in `kept`.
    static void removeAllBut(const std::set<std::string>& kept);

    // Begins writing the trace `name`; false when it cannot be written (the trip then
    // has none).
    bool begin(const std::string& name);
    // An accepted fix of the running trip; `counted`: the odometer counted a step that
    // ends here.
    void fix(const rt::TracePoint& p, bool counted);
    void sync();
    // The trip's end: its last fix is kept and the trace closed.
    void finish();

    bool writing() const { return writer_ != nullptr; }
    std::size_t kept() const { return kept_; }

private:
    void keep(const rt::TracePoint& p);

    std::unique_ptr<rt::TraceWriter> writer_;
    std::optional<rt::TracePoint> last_;    // the last kept fix
    std::optional<rt::TracePoint> latest_;  // the latest fix, kept or not
    std::optional<double> heading_;         // degrees: the leg that ended at last_
    std::size_t kept_ = 0;
};
