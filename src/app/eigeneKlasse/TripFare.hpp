#pragma once
// The fare of the trip on the meter, part by part: the base price of the plan it started
// on, then each stretch between plan switches charged at its own plan's rates (distance and
// waiting after a switch, never back to the start), and the extras, tips and discounts the
// driver added. A step of the meter allocates nothing: the plans are copied at the start
// and a switch only opens the next part.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "eigeneKlasse/FareLines.hpp"
#include "eigeneKlasse/TariffPlan.hpp"

class TripFare {
public:
    static constexpr std::size_t kMaxParts = 32;  // switches beyond it charge on at the last part's plan

    // A fresh trip on plans[startPlan] (clamped into the list), in `currency`, with
    // plans[handPlan] the one chosen by hand; the plans are the trip's own from now on,
    // whatever the settings become.
    void start(const std::vector<TariffPlan>& plans, std::size_t startPlan, std::size_t handPlan, std::string currency);
    // The plan of `plans` in force at `ms` (in a zone `utcOffsetMinutes` ahead of UTC): the
    // first whose days and hours hold it, else plans[handPlan].
    static std::size_t planInForce(const std::vector<TariffPlan>& plans, std::size_t handPlan, std::int64_t ms,
                                   int utcOffsetMinutes);
    // Whether a minute has turned since the plan in force was last looked at: the days and
    // hours change only then (zones lie whole minutes apart).
    bool followDue(std::int64_t ms) const { return running() && (!followed_ || minuteOf(ms) != followedMinute_); }
    // Switches to the plan in force at `ms` when followDue().
    void follow(std::int64_t ms, int utcOffsetMinutes, double units, double seconds);
    // From this moment on the trip is charged by plans[plan]. A trip on a flat fare keeps
    // it, and a switch to a flat fare is none: a flat fare holds only for a whole trip.
    void switchTo(std::size_t plan, double units, double seconds);
    // One step of the meter: the odometer in the trip's unit, the trip's seconds and the
    // speed in units per hour (what counts as slow).
    void update(double units, double seconds, double unitsPerHour);
    // An extra, a tip or a discount (its amount rounded to the currency's smallest unit).
    void add(FareLine line);

    bool running() const { return !plans_.empty(); }
    const TariffPlan& plan() const { return plans_[parts_[count_ - 1].plan]; }
    std::size_t planIndex() const { return parts_[count_ - 1].plan; }
    const TariffPlan& startPlan() const { return plans_[parts_[0].plan]; }
    std::size_t planCount() const { return plans_.size(); }
    const TariffPlan& planAt(std::size_t i) const { return plans_[i]; }
    const std::vector<FareLine>& added() const { return added_; }

    // As the meter shows them while the trip runs: unrounded.
    double distancePart() const { return distance_; }
    double waitingPart() const { return waiting_; }
    double addedPart() const { return addedSum_; }
    double total() const;

    // The trip's lines as the stop settles them: each rounded, the minimum fare of the plan
    // in force topped up, the total rounded to that plan's step, and a Rounding line for
    // what rounding left; they add up to settledTotal().
    std::vector<FareLine> lines() const;
    double settledTotal() const;

private:
    struct Part {
        std::size_t plan = 0;
        double fromUnits = 0, fromSeconds = 0;  // where it began
        double units = 0, seconds = 0;          // charged in it
    };
    double waitingOf(const Part& p, double& freeLeft) const;
    double meterTotal() const;  // without what was added
    void sumParts();            // distance_ and waiting_ from the parts
    bool flatTrip() const { return startPlan().flat; }
    static std::int64_t minuteOf(std::int64_t ms) { return ms / 60000 - (ms % 60000 < 0); }

    std::vector<TariffPlan> plans_;
    std::string currency_;
    std::array<Part, kMaxParts> parts_{};
    std::size_t count_ = 0;
    std::size_t handPlan_ = 0;
    std::int64_t followedMinute_ = 0;
    bool followed_ = false;
    double lastUnits_ = 0, lastSeconds_ = 0;
    std::vector<FareLine> added_;
    double addedSum_ = 0;
    double distance_ = 0, waiting_ = 0;
};
