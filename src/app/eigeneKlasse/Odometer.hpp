#pragma once
// How far the car went, from the fixes that passed the meter's guards (spike, accuracy,
// jump), and how the trip was measured. Every threshold of distance measuring is here.
//
// Two rules:
//  - Where the receiver reports its speed (its Doppler speed, far less noisy than
//    differences of positions), the distance is the integral of speed: the trapezoid of
//    the two speeds over up to kMaxTrapezoidMs between fixes, the straight line for a
//    longer gap when a car could have driven it (drivable). It counts from two fixes in
//    a row at kStartSpeed or more (with the stretch that led up to the first of them)
//    until a fix below kKeepSpeed (with the stretch that led down to it), so that a
//    standing receiver's jitter never counts. A fix without a speed in between (an epoch
//    that lacked its RMC) adds nothing; the next speed spans it.
//  - Where it reports none (no speed for kNoFixStretchMs), the distance from the
//    reference point, where the last counted step ended, counts once it is kMinStepKm or
//    more. The first fixes after acquisition can be far off while reported valid: after
//    kNoFixStretchMs without fixes (or the receiver's time running backwards), the
//    reference point follows the fixes until two in a row agree within a step. The
//    part-step left at the end counts at the Stop press when it is longer than the
//    fix's accuracy (closeStep), and as the lead-up when the speed rule takes over.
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
        double lat = 0, lon = 0;  // degrees
        std::int64_t ms = 0;      // the fix's time
        bool speedReported = false;
        double speed = 0;  // m/s
    };
    // What a fix adds to the odometer, and whether the reference point moves to it.
    struct Step {
        double km = 0;
        bool moveReference = false;
    };

    static bool drivable(double km, std::int64_t fromMs, std::int64_t toMs);
    // Great-circle distance on the sphere of radius kEarthRadiusKm, law of cosines.
    static constexpr double kEarthRadiusKm = 6378.137;
    static double greatCircleKm(double lat1, double lon1, double lat2, double lon2);

    // A fix that passed every guard. `fromReferenceKm`: its distance from the reference
    // point. `restart`: the fix is where counting begins anew (the first fix, a
    // confirmed new place), adding nothing.
    Step next(const Fix& fix, double fromReferenceKm, bool restart);
    // The reference point moved without a fix (to where a trip starts): the speed rule
    // begins anew at the next fix, as from the steps.
    void forget();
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
    double bySpeedKm(const Fix& from, const Fix& to) const;
    double countedBySpeed(double km, double speed);

    std::optional<Fix> previous_;           // the fix before
    std::optional<Fix> lastSpeed_;          // the latest with a speed, while the speed rule is in force
    bool moving_ = false;                   // the speed rule counts
    int fastInRow_ = 0;                     // fixes in a row at kStartSpeed or more, while not moving
    bool stepping_ = false;                 // the steps measured since the speed rule or a restart
    bool settling_ = false;                 // the steps wait for two fixes in a row that agree
    double leadUpKm_ = 0;                   // the stretch up to the first of them
    int withSpeed_ = 0, withoutSpeed_ = 0;  // the trip's fixes
    int seconds_ = 0, coveredSeconds_ = 0;
    int fixSecond_ = -2;  // the trip second the latest fix fell in
};
