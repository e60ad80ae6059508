#pragma once
// Reads a stored record as the store hands it over, straight into a Speicher and fresh
// route and position records, property by property through their setters. It takes what
// it can and notes the first thing it could not account for: a required field missing or
// any field repeated or unknown at any level (the first of a repeated field is taken), a
// list element that is not a record, a value of the wrong type or one that reads changed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "VO/StoredValue.hpp"
#include "eigeneKlasse/FareLines.hpp"
#include "runtime/ValueWriter.hpp"

class Speicher;
class RouteVO;
class PositionVO;

class SpeicherReader : public rt::ValueWriter {
public:
    // What the entry read is: the whole record, its head alone (the fields before the
    // lists, which it then does not miss), or a running trip's checkpoint alone (a route's
    // fields, into `into.laufendeFahrt`).
    enum class Entry { Record, Head, Checkpoint };
    explicit SpeicherReader(Speicher& into, Entry entry = Entry::Record) : into_(into), entry_(entry) {}

    // Empty when everything read was understood; else what was not, the first of it.
    const std::string& notUnderstood() const { return missed_; }

    void null() override { scalar(StoredScalar::null()); }
    void boolean(bool b) override { scalar(StoredScalar::of(b)); }
    void number(double d) override { scalar(StoredScalar::of(d)); }
    void text(std::string_view s) override { scalar(StoredScalar::of(s)); }
    void date(rt::Date d) override { scalar(StoredScalar::of(d)); }
    void beginArray() override { open(true); }
    void endArray() override { close(); }
    void beginObject() override { open(false); }
    void key(std::string_view k) override { key_ = k; }
    void endObject() override { close(); }

private:
    enum class Level {
        Record,
        Routes,
        Positions,
        Route,
        Checkpoint,
        Position,
        FareLines,
        FareLine,
        Plans,
        Plan,
        Extras,
        Extra,
        FleetTrips,
        FleetTrip,
        FleetDeletions,
        FleetDeletion,
        FleetPayments,
        FleetPayment,
        Skipped
    };
    struct Open {
        Level level;
        std::uint64_t seen = 0;  // the fields of its table met so far, one bit each
    };
    void scalar(const StoredScalar& v);
    template <class R>
    void take(R& record, Open& top, const StoredScalar& v);
    bool firstTime(Open& top, int field);
    void open(bool array);
    void close();
    void miss(const std::string& what);
    RouteVO& routeOf(Level level);
    // A member of a record without a field table of its own (a fare line, a plan, an
    // extra): `keys` are its members, set(key, value) sets one.
    template <std::size_t N, class Set>
    void keyedScalar(Open& top, const std::string_view (&keys)[N], const char* what, Set&& set);
    template <std::size_t N>
    std::string_view missingKey(const Open& done, const std::string_view (&keys)[N]);

    Speicher& into_;
    Entry entry_;
    std::vector<Open> open_;
    std::string_view key_;  // valid until its value has been handed over
    std::string missed_;
    std::vector<FareLine> lines_;  // the fare lines of the route being read, until their list closes
};
