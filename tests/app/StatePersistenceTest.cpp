// Saving and loading the global state through the stored record.
#include <gtest/gtest.h>

#include <cmath>

#include "VO/PositionVO.hpp"
#include "VO/RouteVO.hpp"
#include "support/Fakes.hpp"
#include "eigeneKlasse/AppVars.hpp"

namespace {

// Runs the global state through a save and a load against a fake store. AppVars::speicherSO writes
// the state as one record, "speichern" in the store "taximeter", and AppVars::holeSO reads it
// back. AppVars is static and shared by all tests, so the fixture resets it before and after each
// one. The fake store lives as long as the fixture, so it survives restart(), and what a test sees
// afterwards has come through the record.
class Persistence : public ::testing::Test {
protected:
    void SetUp() override { AppVars::resetForTest(); }
    void TearDown() override { AppVars::resetForTest(); }
    // A new run of the application on the same store.
    void restart() {
        // The reset has to come before the load. Without it a field that the load failed to
        // restore would still hold its value from the earlier run, and the test would pass on it.
        AppVars::resetForTest();
        AppVars::holeSO();
    }
    // Returned by reference, so that a test can drop fields from the record or replace it whole
    // between a save and a load.
    rt::Value& stored() { return fakes.stores.content("taximeter")["speichern"]; }

    support::FakePlatform fakes;
};

TEST_F(Persistence, EmptyStoreKeepsTheDefaultsAndTheFirstSaveWritesTheWholeRecord) {
    AppVars::holeSO();
    EXPECT_FALSE(AppVars::gwarnungakust);
    EXPECT_EQ(AppVars::notification_intervall, "weekly");
    EXPECT_EQ(AppVars::grundpreis, 2.8);
    EXPECT_EQ(AppVars::preis, 1.8);
    EXPECT_EQ(AppVars::wartezeit, 24);
    EXPECT_EQ(AppVars::freieSekunden, 0);
    EXPECT_EQ(AppVars::currency, "Euro");
    EXPECT_EQ(AppVars::unit, "km");
    EXPECT_EQ(AppVars::maseinheitgesch, "km/h");
    EXPECT_EQ(AppVars::speed_limit, 50);
    EXPECT_FALSE(AppVars::is_speed_limit);
    EXPECT_FALSE(AppVars::backgoundurl_appstorage.has_value());
    EXPECT_FALSE(AppVars::current_Language.has_value());

    AppVars::startcounter = 1;
    AppVars::strecke = 12;  // running values are never saved
    AppVars::recording = true;
    AppVars::speicherSO();
    // The names are compared as an ordered list, so a field that is added, dropped or moved fails
    // the test. The two lists stand last, behind the settings.
    const std::vector<std::string> fields = {"driverimgurl",
                                             "grundpreis",
                                             "wartezeit",
                                             "freieSekunden",
                                             "preis",
                                             "currency",
                                             "unit",
                                             "maseinheitgesch",
                                             "driver_name",
                                             "backgroundurl",
                                             "backgoundurl_appstorage",
                                             "speed_limit",
                                             "is_speed_limit",
                                             "gwarnungakust",
                                             "startcounter",
                                             "notification_intervall",
                                             "notification_route",
                                             "current_Language",
                                             "routeArray",
                                             "positionarr"};
    ASSERT_TRUE(stored().isObject());
    std::vector<std::string> names;
    for (const auto& [name, value] : stored().asObject()) names.push_back(name);
    EXPECT_EQ(names, fields);
    EXPECT_EQ(*stored().find("startcounter"), rt::Value(1));
    EXPECT_EQ(*stored().find("driverimgurl"), rt::Value("assets/driver.png"));
    EXPECT_TRUE(stored().find("routeArray")->asArray().empty());
    EXPECT_TRUE(stored().find("positionarr")->asArray().empty());

    // The saved counter comes back as 1, while strecke and recording, set before the save, are at
    // their defaults again because the record has no field for them.
    restart();
    EXPECT_EQ(AppVars::startcounter, 1);
    EXPECT_EQ(AppVars::strecke, 0);
    EXPECT_FALSE(AppVars::recording);
}

TEST_F(Persistence, SettingsComeBackAndMissingFieldsTakeTheRecordDefaults) {
    AppVars::grundpreis = 3.5;
    AppVars::currency = "Dollar";
    AppVars::unit = "miles";
    AppVars::maseinheitgesch = "mph";
    AppVars::driver_name = "Ana";
    AppVars::current_Language = "ru";
    AppVars::is_speed_limit = true;
    AppVars::speed_limit = 80;
    AppVars::notification_route = true;
    AppVars::speicherSO();
    auto& o = stored().asObject();
    // Makes a record that lacks two fields. The defaults then differ from those of an empty store:
    // with no record at all gwarnungakust is false and backgoundurl_appstorage has no value, but
    // with a record that lacks them they load as true and as an empty text.
    std::erase_if(o, [](const auto& m) { return m.first == "gwarnungakust" || m.first == "backgoundurl_appstorage"; });

    restart();
    EXPECT_EQ(AppVars::grundpreis, 3.5);
    EXPECT_EQ(AppVars::currency, "Dollar");
    EXPECT_EQ(AppVars::unit, "miles");
    EXPECT_EQ(AppVars::maseinheitgesch, "mph");
    EXPECT_EQ(AppVars::driver_name, "Ana");
    EXPECT_EQ(AppVars::current_Language, "ru");
    EXPECT_TRUE(AppVars::is_speed_limit);
    EXPECT_EQ(AppVars::speed_limit, 80);
    EXPECT_TRUE(AppVars::notification_route);
    EXPECT_TRUE(AppVars::gwarnungakust);              // record default, not the state's
    EXPECT_EQ(AppVars::backgoundurl_appstorage, "");  // likewise
}

TEST_F(Persistence, WrongTypesTakeDefaultsAndListElementsThatAreNoRecordsAreSkipped) {
    rt::Value good;
    good.set("startadresse", rt::Value("Kept"));
    good.set("gesamtbetrag", rt::Value("much"));  // wrong type: stays unset
    rt::Value rec;
    rec.set("grundpreis", rt::Value("cheap"));
    rec.set("startcounter", rt::Value(4));
    rec.set("current_Language", rt::Value(7));
    // Of the four elements only the object is taken. The number, the text and the null are skipped
    // without ending the load, so the list comes out with one route.
    rec.set("routeArray", rt::Value(rt::Value::Array{rt::Value(5), good, rt::Value("x"), rt::Value()}));
    rec.set("positionarr", rt::Value("not a list"));
    stored() = rec;

    AppVars::holeSO();
    EXPECT_EQ(AppVars::grundpreis, 2.8);
    EXPECT_EQ(AppVars::startcounter, 4);
    EXPECT_FALSE(AppVars::current_Language.has_value());
    ASSERT_EQ(AppVars::routeArray.size(), 1u);
    EXPECT_EQ(AppVars::routeArray[0]->startadresse(), "Kept");
    // A wrong type inside a list element costs only that field: the route is kept with its
    // address, and the amount stays NaN, the unset number.
    EXPECT_TRUE(std::isnan(AppVars::routeArray[0]->gesamtbetrag()));
    EXPECT_TRUE(AppVars::positionarr.empty());
}

TEST_F(Persistence, EverySaveReplacesTheWholeRecord) {
    // The first save stores two positions, the second an empty list. If a save merged into the old
    // record or passed over empty lists, the two positions would come back after the restart.
    for (int i = 0; i < 2; ++i) AppVars::positionarr.push_back(std::make_shared<PositionVO>());
    AppVars::speicherSO();
    AppVars::positionarr.clear();
    AppVars::speicherSO();
    restart();
    EXPECT_TRUE(AppVars::positionarr.empty());
}

}  // namespace
