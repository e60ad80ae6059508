/*
 * Thins the stream of a trip's position fixes to the ones worth writing, and reads or deletes
 * stored traces. begin() opens a writer, fix() decides and keep() appends; the decisions compare a
 * new fix with the last kept one, not the last seen. Without an open writer fix(), sync() and
 * finish() do nothing, so a trip whose trace could not be opened runs through the same calls.
 */
#include "eigeneKlasse/TripTrace.hpp"

#include <cmath>
#include <numbers>

#include "VO/RouteVO.hpp"
#include "eigeneKlasse/Odometer.hpp"

namespace {
double radians(double deg) { return deg * std::numbers::pi / 180; }

// The initial bearing from a to b, degrees clockwise from north.
double bearing(const rt::TracePoint& a, const rt::TracePoint& b) {
    const double la1 = radians(a.latitude), la2 = radians(b.latitude), dl = radians(b.longitude - a.longitude);
    const double y = std::sin(dl) * std::cos(la2);
    const double x = std::cos(la1) * std::sin(la2) - std::sin(la1) * std::cos(la2) * std::cos(dl);
    return std::atan2(y, x) * 180 / std::numbers::pi;
}

// The smaller angle between two bearings, 0 to 180 degrees.
double turn(double from, double to) {
    // Bearings lie in -180 to 180, so the plain difference can reach 360: from 170 to -170 it is
    // 340, which folds to 20.
    const double d = std::fmod(std::abs(to - from), 360.0);
    return d > 180 ? 360 - d : d;
}

double metres(const rt::TracePoint& a, const rt::TracePoint& b) {
    return Odometer::greatCircleKm(a.latitude, a.longitude, b.latitude, b.longitude) * 1000;
}
}  // namespace

std::optional<rt::TraceContent> TripTrace::of(const RouteVO& route) {
    if (!route.trace()) return std::nullopt;
    rt::TraceStore* store = rt::platform().traces;
    // Without a trace store a route that names a trace yields empty content, not nullopt.
    return store ? store->read(*route.trace()) : rt::TraceContent{};
}

void TripTrace::removeOf(const RouteVO& route) {
    if (rt::TraceStore* store = rt::platform().traces; store && route.trace()) store->remove(*route.trace());
}

void TripTrace::removeAllBut(const std::set<std::string>& kept) {
    rt::TraceStore* store = rt::platform().traces;
    if (!store) return;
    for (const std::string& name : store->names())
        if (!kept.count(name)) store->remove(name);
}

// Assigning a fresh object also drops the last fix, the heading and the count, so the new trip's
// first fix is kept.
bool TripTrace::begin(const std::string& name) {
    *this = TripTrace();
    rt::TraceStore* store = rt::platform().traces;
    if (store) writer_ = store->begin(name);
    return writer_ != nullptr;
}

void TripTrace::fix(const rt::TracePoint& p, bool counted) {
    if (!writer_) return;
    latest_ = p;
    // These tests come before the distance test; otherwise a standing car would get no point every
    // 10 seconds.
    if (!last_ || counted || p.ms - last_->ms >= kMaxGapMs) return keep(p);
    if (metres(*last_, p) < kMinLegM) return;
    // The first leg has nothing to compare with and is kept. With a heading of 90, a bearing of 94
    // is dropped and one of 96 kept.
    if (!heading_ || turn(*heading_, bearing(*last_, p)) > kTurnDegrees) keep(p);
}

void TripTrace::keep(const rt::TracePoint& p) {
    // A leg too short for a direction (the car stands) leaves the direction driven before.
    if (last_ && metres(*last_, p) >= kMinLegM) heading_ = bearing(*last_, p);
    last_ = p;
    ++kept_;
    writer_->append(p);
}

void TripTrace::sync() {
    if (writer_) writer_->sync();
}

void TripTrace::finish() {
    if (!writer_) return;
    // latest_ is set only in fix(), which keeps the first fix at once, so last_ is set here too.
    // The comparison stops a fix already kept from being written twice.
    if (latest_ && !(*latest_ == *last_)) keep(*latest_);
    writer_.reset();  // its end puts the trace on the device
}
