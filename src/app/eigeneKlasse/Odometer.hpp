#pragma once
// How far the car went, from the fixes that passed the meter's guards (spike, accuracy,
// jump), and how the trip was measured. Every threshold of distance measuring is here.
//
// Two rules, by fix:
//  - A fix that reports its speed (a receiver's Doppler speed, far less noisy than
//    differences of positions) adds the integral of speed: the trapezoid of the two
//    speeds over up to kMaxTrapezoidMs since the fix before, the straight line for a
//    longer gap when a car could have driven it (drivable). It counts from two fixes in
//    a row at kStartSpeed or more (with the stretch that led up to the first of them)
//    until a fix below kKeepSpeed (with the stretch that led down to it), so that a
//    standing receiver's jitter never counts.
//  - A fix without a speed adds the distance from the reference point, the place where
//    the last counted step ended, once it is kMinStepKm or more; the first fix after
//    kNoFixStretchMs without fixes (or with the receiver's time running backwards) only
//    becomes the reference point, since the first fixes after acquisition can be far off
//    while reported valid. The part-step left at the end counts at the Stop press when
//    it is longer than the fix's accuracy (closeStep).
#include <cstdint>
#include <optional>
#include <string>

class Odometer {
public:
    static constexpr double kStartSpeed = 2.0;  // m/s: two fixes in a row start the count
    static constexpr double kKeepSpeed = 1.0;   // m/s: it goes on while at least this
    static constexpr std::int64_t kMaxTrapezoidMs = 2000;
    static constexpr double kMinStepKm = 0.05;
    static constexpr std::int64_t kNoFixStretchMs = 10000;
    // A gap counts when a car could have driven it: the straight line at most this fast,
    // in at most this much time (a longer gap was no drive the meter watched).
    static constexpr double kMaxGapKmh = 200;
    static constexpr double kMaxGapMs = 30 * 60 * 1000;

    enum class Rule { Unknown, Speed, Positions };
    // The rule's name in a stored route ("speed", "positions"); none for Unknown.
    static std::optional<std::string> storedName(Rule rule);

    struct Fix {
        std::int64_t ms = 0;  // the fix's time
        bool speedReported = false;
        double speed = 0;  // m/s
    };
    // What a fix adds to the odometer, and whether the reference point moves to it.
    struct Step {
        double km = 0;
        bool moveReference = false;
    };

    static bool drivable(double km, std::int64_t fromMs, std::int64_t toMs);

    // A fix that passed every guard. `fromReferenceKm`: its distance from the reference
    // point; `fromPreviousKm`: from the fix before. `restart`: the fix is where counting
    // begins anew (the first fix, a confirmed new place), adding nothing.
    Step next(const Fix& fix, double fromReferenceKm, double fromPreviousKm, bool restart);
    // The part-step still open at the end of a trip, in km: counted when the trip was
    // measured by positions and it is longer than the fix's accuracy (a standing
    // receiver's scatter stays within it). 0 otherwise.
    double closeStep(double fromReferenceKm, double accuracyM) const;

    // The trip's measure: a new trip starts it, every fix during the trip and every trip
    // second feed it.
    void startTrip();
    void tripFix(bool speedReported);
    void tripSecond();
    // The rule that measured most of the trip's fixes; Unknown without any.
    Rule tripRule() const;
    // Percent of the trip's seconds with a fix in it or in the second before (a fix a
    // second is fully covered, one every 2 s too); NaN before the first second.
    double tripFixShare() const;

private:
    double trapezoidKm(const Fix& from, const Fix& to, double fromPreviousKm) const;

    std::optional<Fix> previous_;
    bool moving_ = false;      // the speed rule counts
    int fastInRow_ = 0;        // fixes in a row at kStartSpeed or more, while not moving
    double leadUpKm_ = 0;      // the stretch up to the first of them
    int withSpeed_ = 0, withoutSpeed_ = 0;  // the trip's fixes
    int seconds_ = 0, coveredSeconds_ = 0;
    int fixSecond_ = -2;  // the trip second the latest fix fell in
};
