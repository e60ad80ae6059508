// The route and position records: defaults, the observable write, set-by-name from
// stored values with type conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "VO/PositionVO.hpp"
#include "VO/RouteVO.hpp"

namespace {

// Checks RouteVO and PositionVO, records whose properties report their changes to listeners. A
// write goes through the property's setter, directly or by name through setByName, and sends a
// PropertyChangeEvent only when the value differs. Recorder listens to one record and copies each
// event into a Change, so a test can compare the whole sequence after its writes. Unset is NaN for
// numbers and no value for texts and dates, while driver_id starts at 0.
struct Change {
    const ObservableRecord* record;
    std::string property;
    rt::Value before, after;
};

// Collects the changes of one record in the order they were sent. The listener keeps a pointer to
// this object, so a Recorder has to stay where it was built for as long as it is subscribed.
class Recorder {
public:
    explicit Recorder(ObservableRecord& r) {
        subs_ += r.addEventListener(PropertyChangeEvent::kType, [this](rt::Event& e) {
            const auto* c = PropertyChangeEvent::of(e);
            // A failed assertion leaves only the listener, not the test body, so the change is
            // then missing from the list as well.
            ASSERT_NE(c, nullptr);
            changes.push_back({c->record, c->property, c->oldValue, c->newValue});
        });
    }
    std::vector<Change> changes;

private:
    rt::Subscriptions subs_;
};

// The fields added later are left out while they hold nothing, so that a route stored
// before them is written back as it was read.
TEST(Records, NewRouteIsUnsetEverywhereButDriverId) {
    RouteVO r;
    rt::Value v = r.toValue();
    ASSERT_TRUE(v.isObject());
    const auto& o = v.asObject();
    ASSERT_EQ(o.size(), 21u);
    // The order in which toValue writes the fields is part of what is checked, as each position is
    // compared by name.
    const std::vector<std::string> order = {"startadresse",    "startgenauigkeit",
                                            "startdate",       "startletztlat",
                                            "startletztlon",   "zieladresse",
                                            "zielgenauigkeit", "zieldate",
                                            "zielletzlat",     "zielletzlon",
                                            "currency",        "unit",
                                            "baseprice",       "cost",
                                            "waitingprice",    "freeseconds",
                                            "gesamtbetrag",    "gefahreneStrecke",
                                            "gefahreneZeit",   "drivername",
                                            "driver_id"};
    for (std::size_t i = 0; i < o.size(); ++i) {
        EXPECT_EQ(o[i].first, order[i]);
        if (o[i].first == "driver_id")
            EXPECT_EQ(o[i].second, rt::Value(0));
        else if (o[i].second.isNumber())
            EXPECT_TRUE(std::isnan(o[i].second.asNumber())) << o[i].first;
        else
            EXPECT_TRUE(o[i].second.isNull()) << o[i].first;
    }
    EXPECT_FALSE(r.startdate().has_value());
    EXPECT_TRUE(std::isnan(r.zielletzlat()));

    PositionVO p;
    EXPECT_FALSE(p.adresse() || p.genauigkeit() || p.date());
    EXPECT_TRUE(std::isnan(p.letztlat()) && std::isnan(p.letztlon()));
    EXPECT_EQ(p.driver_id(), 0);
}

// Seven writes give four changes. The repeated address, the repeated date and NaN over NaN are
// silent, though a plain comparison would call two NaNs different and report a change.
TEST(Records, WriteNotifiesOnlyOnChangeWithOldAndNew) {
    RouteVO r;
    Recorder rec(r);
    r.startadresse("Hauptstr. 1");
    r.startadresse("Hauptstr. 1");  // same text: nothing
    r.startadresse("Ringstr. 2");
    r.zielletzlat(std::nan(""));  // unset over unset: nothing
    r.zielletzlat(52.5);
    r.startdate(rt::Date{1000});
    r.startdate(rt::Date{1000});
    ASSERT_EQ(rec.changes.size(), 4u);
    EXPECT_EQ(rec.changes[0].record, &r);
    EXPECT_EQ(rec.changes[0].property, "startadresse");
    EXPECT_TRUE(rec.changes[0].before.isNull());
    EXPECT_EQ(rec.changes[0].after, rt::Value("Hauptstr. 1"));
    EXPECT_EQ(rec.changes[1].before, rt::Value("Hauptstr. 1"));
    EXPECT_EQ(rec.changes[1].after, rt::Value("Ringstr. 2"));
    EXPECT_EQ(rec.changes[2].property, "zielletzlat");
    EXPECT_EQ(rec.changes[2].after, rt::Value(52.5));
    EXPECT_EQ(rec.changes[3].after, rt::Value(rt::Date{1000}));
}

TEST(Records, WritesWithoutListenerStillStore) {
    PositionVO p;
    p.adresse("Am Markt 3");
    p.letztlon(13.4);
    EXPECT_EQ(p.adresse(), "Am Markt 3");
    EXPECT_EQ(p.letztlon(), 13.4);
    EXPECT_FALSE(p.hasEventListener(PropertyChangeEvent::kType));
}

// Set-by-name from what a store gives back: ISO text becomes a date, null an unset value,
// a wrong type leaves the default.
TEST(Records, SetByNameConvertsStoredValues) {
    struct Case {
        const char* name;
        rt::Value stored;
        bool accepted;
    };
    // The 123 milliseconds show that the way through ISO text and back loses nothing: the parsed
    // date is later compared by its ms.
    const rt::Date when = rt::fromLocal({2016, 3, 5, 7, 4, 9, 123, 0});
    // No value is converted between text, number and boolean: the text "48.1" is refused for a
    // number and true for driver_id. Being a number is not enough either, as 1e300 is refused for
    // driver_id. An unknown name is reported as not taken instead of failing.
    const Case cases[] = {
        {"startadresse", rt::Value("Berlin"), true}, {"startadresse", rt::Value(), true},
        {"startadresse", rt::Value(5), false},       {"startdate", rt::Value(rt::toIsoLocal(when)), true},
        {"startdate", rt::Value(when), true},        {"startdate", rt::Value("yesterday"), false},
        {"zielletzlat", rt::Value(), true},          {"zielletzlat", rt::Value(48.1), true},
        {"zielletzlat", rt::Value("48.1"), false},   {"driver_id", rt::Value(3), true},
        {"driver_id", rt::Value(true), false},       {"driver_id", rt::Value(1e300), false},
        {"no_such_property", rt::Value(1), false},
    };
    for (const auto& c : cases) {
        // Each case gets a new record, so that its result cannot depend on what an earlier case
        // wrote.
        RouteVO r;
        EXPECT_EQ(r.setByName(c.name, StoredScalar::of(c.stored)).taken, c.accepted) << c.name;
    }

    RouteVO r;
    r.setByName("startdate", StoredScalar::of(rt::Value(rt::toIsoLocal(when))));
    ASSERT_TRUE(r.startdate().has_value());
    EXPECT_EQ(r.startdate()->ms, when.ms);
    r.setByName("zielletzlat", StoredScalar::of(rt::Value()));
    EXPECT_TRUE(std::isnan(r.zielletzlat()));
    // A refused value leaves the property as it was: the text "7" does not become the number 7,
    // and driver_id keeps its 0.
    r.setByName("driver_id", StoredScalar::of(rt::Value("7")));
    EXPECT_EQ(r.driver_id(), 0);
}

// The second write of the same text is silent, so a stored value set by name follows the same
// change rule as a direct write.
TEST(Records, SetByNameGoesThroughTheNotifyingWrite) {
    PositionVO p;
    Recorder rec(p);
    p.setByName("adresse", StoredScalar::of(rt::Value("Domplatz")));
    p.setByName("adresse", StoredScalar::of(rt::Value("Domplatz")));
    ASSERT_EQ(rec.changes.size(), 1u);
    EXPECT_EQ(rec.changes[0].property, "adresse");
}

}  // namespace
