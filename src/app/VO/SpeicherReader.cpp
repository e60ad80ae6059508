// The reader follows the stored record as the store streams it: a stack of the objects
// and lists open, each with the record it fills. Nothing is built as an intermediate
// value, so a large record costs no more than its records themselves.
#include "VO/SpeicherReader.hpp"

#include <memory>

#include "VO/PositionVO.hpp"
#include "VO/RouteVO.hpp"
#include "VO/Speicher.hpp"

namespace {
const std::string kRoutes = "routeArray";
const std::string kPositions = "positionarr";
}  // namespace

// Only the first thing not understood is kept: it is what the store names when it keeps
// the present file aside.
void SpeicherReader::miss(const std::string& what) {
    if (missed_.empty()) missed_ = what;
}

void SpeicherReader::scalar(const StoredScalar& v) {
    if (open_.empty()) return miss("the record is not an object");
    Open& top = open_.back();
    bool taken = false;
    switch (top.level) {
    case Level::Record:
        taken = into_.setByName(key_, v);
        break;
    case Level::Route:
        taken = into_.routeArray.back()->setByName(key_, v);
        break;
    case Level::Position:
        taken = into_.positionarr.back()->setByName(key_, v);
        break;
    case Level::Routes:
    case Level::Positions:
        return miss("a list element that is not a record");
    case Level::Skipped:
        return;
    }
    if (!taken) return miss("field \"" + std::string(key_) + "\" unknown or of the wrong type");
    ++top.fields;
    if (top.level == Level::Route && RouteVO::optional(key_)) ++top.optional;
}

void SpeicherReader::open(bool array) {
    if (open_.empty()) {
        if (array) miss("the record is not an object");
        open_.push_back({array ? Level::Skipped : Level::Record});
        return;
    }
    Open& top = open_.back();
    Level next = Level::Skipped;
    switch (top.level) {
    case Level::Record:
        // A stored list replaces what the record held; its elements become fresh
        // records, filled field by field as they arrive.
        if (array && (key_ == kRoutes || key_ == kPositions)) {
            next = key_ == kRoutes ? Level::Routes : Level::Positions;
            if (next == Level::Routes)
                into_.routeArray.clear();
            else
                into_.positionarr.clear();
            ++top.fields;
        } else {
            miss("field \"" + std::string(key_) + "\" unknown or of the wrong type");
        }
        break;
    case Level::Routes:
    case Level::Positions:
        if (array) {
            miss("a list element that is not a record");
        } else if (top.level == Level::Routes) {
            into_.routeArray.push_back(std::make_shared<RouteVO>());
            next = Level::Route;
        } else {
            into_.positionarr.push_back(std::make_shared<PositionVO>());
            next = Level::Position;
        }
        break;
    case Level::Route:
    case Level::Position:
        miss("field \"" + std::string(key_) + "\" of the wrong type");
        break;
    case Level::Skipped:
        break;
    }
    open_.push_back({next});
}

// Each record must have had every one of its fields exactly once (a route's optional
// ones at most once): a field missing or repeated is noted, though what was read is
// kept (a missing field keeps its default).
void SpeicherReader::close() {
    if (open_.empty()) return;
    const Open done = open_.back();
    open_.pop_back();
    std::size_t expected = 0, optional = 0;  // of them optional
    const char* what = "";
    switch (done.level) {
    case Level::Record:
        expected = Speicher::fields().size() + 2, what = "the record";
        break;
    case Level::Route:
        expected = RouteVO::fields().size(), optional = RouteVO::kOptionalFields, what = "a route";
        break;
    case Level::Position:
        expected = PositionVO::fields().size(), what = "a position";
        break;
    default:
        return;
    }
    if (done.fields - done.optional != expected - optional || done.optional > optional)
        miss(std::string(what) + " with fields missing or repeated");
}
