/*
 * Keeps a trip's fare as a row of parts, each bound to a plan and to the readings at which it
 * began. start() copies the plans and opens the first part; update() books readings into the last
 * one and refreshes the running sums; switchTo(), called directly or through follow(), closes that
 * part and opens the next. total() gives the unrounded meter figure, while settledTotal() applies
 * minimum and rounding step in whole minor units and lines() itemises that amount.
 */
#include "eigeneKlasse/TripFare.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {
constexpr std::size_t kAddedRoom = 16;  // extras a trip takes without a new allocation
}  // namespace

void TripFare::start(const std::vector<TariffPlan>& plans, std::size_t startPlan, std::size_t handPlan,
                     std::string currency) {
    // An empty list becomes one default plan, because running() tests for plans and the `size() -
    // 1` clamps below would wrap on zero.
    plans_ = plans.empty() ? std::vector<TariffPlan>{TariffPlan{}} : plans;
    currency_ = std::move(currency);
    count_ = 1;
    // The first part begins at reading 0, so update() expects units and seconds counted from the
    // trip's start.
    parts_[0] = Part{std::min(startPlan, plans_.size() - 1)};
    handPlan_ = std::min(handPlan, plans_.size() - 1);
    followed_ = false;
    lastUnits_ = lastSeconds_ = 0;
    added_.clear();
    added_.reserve(kAddedRoom);
    addedSum_ = 0;
    distance_ = waiting_ = 0;
}

void TripFare::switchTo(std::size_t plan, double units, double seconds) {
    if (!running() || plan >= plans_.size() || plan == planIndex() || flatTrip() || plans_[plan].flat) return;
    if (count_ == kMaxParts) return;
    // This also moves lastUnits_ and lastSeconds_ to the switch, where the new part's increments
    // begin.
    update(units, seconds, 0);  // what came before the switch belongs to the part before it
    parts_[count_++] = Part{plan, units, seconds};
}

std::size_t TripFare::planInForce(const std::vector<TariffPlan>& plans, std::size_t handPlan, std::int64_t ms,
                                  int utcOffsetMinutes) {
    const LocalMinute at = LocalMinute::of(ms, utcOffsetMinutes);
    for (std::size_t i = 0; i < plans.size(); ++i)
        if (plans[i].days != 0 && plans[i].scheduledAt(at.weekday, at.minute)) return i;
    return plans.empty() ? 0 : std::min(handPlan, plans.size() - 1);
}

void TripFare::follow(std::int64_t ms, int utcOffsetMinutes, double units, double seconds) {
    if (!followDue(ms)) return;
    followed_ = true;
    // Noted even if switchTo() then refuses, so the next attempt waits for another minute.
    followedMinute_ = minuteOf(ms);
    switchTo(planInForce(plans_, handPlan_, ms, utcOffsetMinutes), units, seconds);
}

void TripFare::update(double units, double seconds, double unitsPerHour) {
    if (!running()) return;
    Part& p = parts_[count_ - 1];
    const TariffPlan& plan = plans_[p.plan];
    if (!plan.waitingOnlyWhenSlow) {
        // Measured from the part's beginning, so that a trip on one plan charges exactly
        // odometer × price and seconds × price, as ever.
        p.units = units - p.fromUnits;
        p.seconds = seconds - p.fromSeconds;
    } else if (unitsPerHour >= plan.crossoverSpeed()) {
        // With wartezeit 30 and preis 2 the cross-over is 15: a step at 15 or faster adds only
        // distance, a slower one only seconds. A reading that runs backwards adds nothing.
        p.units += std::max(0.0, units - lastUnits_);
    } else {
        p.seconds += std::max(0.0, seconds - lastSeconds_);
    }
    lastUnits_ = units;
    lastSeconds_ = seconds;
    sumParts();
}

void TripFare::add(FareLine line) {
    line.amount = roundToCurrency(line.amount, currency_);
    if (running()) line.tariff = plan().name;
    addedSum_ = fareTotal(added_, currency_) + line.amount;
    added_.push_back(std::move(line));
}

// The trip's first free seconds are free, whatever part they fall in.
double TripFare::waitingOf(const Part& p, double& freeLeft) const {
    // With 60 free seconds, a first part of 40 charges 0 and leaves 20; a second of 100 then
    // charges 80. Callers must pass the parts in order with one shared freeLeft.
    const double charged = std::max(0.0, p.seconds - freeLeft);
    freeLeft = std::max(0.0, freeLeft - p.seconds);
    return charged;
}

void TripFare::sumParts() {
    distance_ = waiting_ = 0;
    if (flatTrip()) return;
    // lines() repeats this walk over the parts, so a change to the charging belongs in both.
    double freeLeft = startPlan().freieSekunden;
    for (std::size_t i = 0; i < count_; ++i) {
        const TariffPlan& plan = plans_[parts_[i].plan];
        distance_ += parts_[i].units * plan.preis;
        waiting_ += waitingOf(parts_[i], freeLeft) * (plan.wartezeit / 3600);
    }
}

double TripFare::meterTotal() const {
    if (!running()) return 0;
    return flatTrip() ? startPlan().flatPrice : startPlan().grundpreis + distance_ + waiting_;
}

double TripFare::total() const { return meterTotal() + addedSum_; }

std::vector<FareLine> TripFare::lines() const {
    std::vector<FareLine> out;
    if (!running()) return out;
    const std::string_view c = currency_;
    const TariffPlan& first = startPlan();
    if (flatTrip()) {
        out.push_back({FareLine::Kind::Flat, "", first.name, 1, first.flatPrice, roundToCurrency(first.flatPrice, c)});
    } else {
        out.push_back(
            {FareLine::Kind::Base, "", first.name, 1, first.grundpreis, roundToCurrency(first.grundpreis, c)});
        double freeLeft = first.freieSekunden;
        for (std::size_t i = 0; i < count_; ++i) {
            const Part& p = parts_[i];
            const TariffPlan& plan = plans_[p.plan];
            const double waited = waitingOf(p, freeLeft);
            out.push_back({FareLine::Kind::Distance, "", plan.name, p.units, plan.preis,
                           roundToCurrency(p.units * plan.preis, c)});
            out.push_back({FareLine::Kind::Waiting, "", plan.name, waited, plan.wartezeit,
                           roundToCurrency(waited * plan.wartezeit / 3600, c)});
        }
    }
    const std::int64_t minimumUnits = minorUnits(plan().minimum, c);
    if (minimumUnits > minorUnits(meterTotal(), c)) {
        // Measured against the rounded lines, not the meter: 3.00, 1.334 and 2.334 meter 6.67 but
        // list as 6.66, so a minimum of 10.00 needs 3.34.
        const double topUp = fromMinorUnits(minimumUnits - minorUnits(fareTotal(out, c), c), c);
        out.push_back({FareLine::Kind::MinimumTopUp, "", plan().name, 1, topUp, topUp});
    }
    // Added after the top-up, so a tip never counts towards the minimum.
    out.insert(out.end(), added_.begin(), added_.end());
    const double left = settledTotal() - fareTotal(out, c);
    if (minorUnits(left, c) != 0)
        out.push_back({FareLine::Kind::Rounding, "", plan().name, 1, left, roundToCurrency(left, c)});
    return out;
}

double TripFare::settledTotal() const {
    if (!running()) return 0;
    const std::string_view c = currency_;
    const std::int64_t meter = std::max(minorUnits(meterTotal(), c), minorUnits(plan().minimum, c));
    std::int64_t sum = meter + minorUnits(addedSum_, c);
    const std::int64_t step = minorUnits(plan().roundingStep, c);
    // With step 50, 1225 gives 2500 / 100 = 25 steps, hence 1250, while 1224 gives 24 and 1200. A
    // zero step must skip this division.
    if (step > 0) {
        // Half a step and more goes up, away from zero.
        const std::int64_t magnitude = (std::llabs(sum) * 2 + step) / (2 * step) * step;
        sum = sum < 0 ? -magnitude : magnitude;
    }
    return fromMinorUnits(sum, c);
}
