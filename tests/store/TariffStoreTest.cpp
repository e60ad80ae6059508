// Tariff plans and a route's tariff and fare lines in the real file: they come back as they
// were, a file written before them writes back byte for byte, and what the reader cannot
// take keeps the file aside.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <sstream>

#include "support/TempDir.hpp"
#include "support/TimeZone.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "store/FileStore.hpp"

namespace {

using Kind = FareLine::Kind;

// The figures agree with each other: 6.2 and 4 make the distance of 10.2, and 3.5 + 13.02 + 9.6 +
// 1.5 + 4.28 make the total of 31.9. The quotes in one tariff name and the non-ASCII label make
// the file's text escaping and encoding part of each round trip. Every call builds a new, equal
// route.
std::shared_ptr<RouteVO> route() {
    auto r = std::make_shared<RouteVO>();
    r->startadresse("Hauptbahnhof");
    r->startdate(rt::Date{1'766'700'000'000});
    r->currency("Euro");
    r->unit("km");
    r->baseprice(3.5);
    r->cost(2.1);
    r->waitingprice(30);
    r->freeseconds(0);
    r->gesamtbetrag(31.9);
    r->gefahreneStrecke(10.2);
    r->gefahreneZeit(1500);
    r->drivername("Mirko Tavelin");
    r->distancerule("speed");
    r->fixshare(99);
    r->tariffname("Day");
    r->vatrate(7);
    r->farelines({
        {Kind::Base, "", "Day", 1, 3.5, 3.5},
        {Kind::Distance, "", "Day", 6.2, 2.1, 13.02},
        {Kind::Distance, "", "Night \"N\"", 4, 2.4, 9.6},
        {Kind::Extra, "Gepäck ✓", "Day", 1, 1.5, 1.5},
        {Kind::Tip, "", "Night \"N\"", 1, 4.28, 4.28},
    });
    return r;
}

// The order of the members matters: the provider is built from the folder's path, so dir must come
// first. The platform holds only a plain pointer to the provider, which is why TearDown takes the
// platform away before the members are destroyed.
struct StoredFareLines : ::testing::Test {
    TempDir dir;
    store::FileStoreProvider stores{dir.path()};
    void SetUp() override {
        rt::Platform p;
        p.stores = &stores;
        rt::setPlatform(p);
        AppVars::resetForTest();
    }
    void TearDown() override {
        AppVars::resetForTest();
        rt::setPlatform({});
    }
    std::string file() const { return dir.path() + "/taximeter.json"; }
    std::string read() const {
        std::ifstream in(file(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void write(const std::string& bytes) const { std::ofstream(file(), std::ios::binary) << bytes; }
    // Counts the copies set aside, by the prefix of their names; each comparison adds 1 or 0.
    int kept() const {
        int n = 0;
        DIR* d = ::opendir(dir.path().c_str());
        while (const dirent* e = ::readdir(d)) n += std::string(e->d_name).rfind("taximeter.json.kept-", 0) == 0;
        ::closedir(d);
        return n;
    }
    // Loads the folder's file as a start does, then saves as the app does.
    void loadAndSave() {
        // Emptying the globals first means that whatever is there afterwards came from the file.
        AppVars::resetForTest();
        AppVars::holeSO();
        AppVars::speicherSO();
        // A save can still be under way when speicherSO returns, so without this wait a test could
        // read the file or count the kept copies too early.
        AppVars::speicherSOWarten();
    }
};

TEST_F(StoredFareLines, ARouteAndTheRunningTripComeBackWithTheirTariffAndLines) {
    AppVars::routeArray.push_back(route());
    AppVars::laufendeFahrt = route();
    // One line instead of five, so the running trip can't be confused with the recorded route
    // after loading.
    AppVars::laufendeFahrt->farelines({{Kind::Extra, "Flughafen", "Day", 1, 5, 5}});
    // Taken before the reset, which drops the objects they are compared with later.
    const rt::Value recorded = AppVars::routeArray[0]->toValue(), running = AppVars::laufendeFahrt->toValue();
    AppVars::speicherSO();
    AppVars::speicherFahrt();  // the running trip's checkpoint, beside the state
    AppVars::speicherSOWarten();

    AppVars::resetForTest();
    AppVars::holeSO();
    ASSERT_EQ(AppVars::routeArray.size(), 1u);
    ASSERT_TRUE(AppVars::laufendeFahrt);
    EXPECT_EQ(AppVars::routeArray[0]->toValue(), recorded);
    EXPECT_EQ(AppVars::laufendeFahrt->toValue(), running);
    EXPECT_EQ(AppVars::routeArray[0]->farelines(), route()->farelines());
    EXPECT_EQ(kept(), 0);
}

// As the meter wrote it before routes had a tariff's name and lines: one route measured by
// the receiver's speed, one stored before routes knew how they were measured.
constexpr const char* kWrittenBefore =
    R"({"speichern":{"driverimgurl":"assets/driver.png","grundpreis":2.8,"wartezeit":24,"freieSekunden":0,"preis":1.8,)"
    R"("currency":"Euro","unit":"km","maseinheitgesch":"km/h","driver_name":"Mirko Tavelin",)"
    R"("backgroundurl":"assets/bild/Driver.png","backgoundurl_appstorage":null,"speed_limit":50,)"
    R"("is_speed_limit":false,"gwarnungakust":false,"startcounter":3,"notification_intervall":"weekly",)"
    R"("notification_route":false,"current_Language":"de","routeArray":[)"
    R"({"startadresse":"Hauptbahnhof","startgenauigkeit":"accuracy: 5 meter","startdate":"2025-12-25T22:10:00.000+01:00",)"
    R"("startletztlat":52.525,"startletztlon":13.369,"zieladresse":"Alexanderplatz","zielgenauigkeit":"accuracy: 4 meter",)"
    R"("zieldate":"2025-12-25T22:31:40.500+01:00","zielletzlat":52.5219,"zielletzlon":13.4132,"currency":"Euro",)"
    R"("unit":"km","baseprice":2.8,"cost":1.8,"waitingprice":24,"freeseconds":0,"gesamtbetrag":16.123333333333335,)"
    R"("gefahreneStrecke":5.3,"gefahreneZeit":1300,"drivername":"Mirko Tavelin","driver_id":0,)"
    R"("distancerule":"speed","fixshare":98.5},)"
    R"({"startadresse":"Tiergarten","startgenauigkeit":"","startdate":"2025-12-24T08:00:00.000+01:00",)"
    R"("startletztlat":null,"startletztlon":null,"zieladresse":"Tiergarten","zielgenauigkeit":"",)"
    R"("zieldate":"2025-12-24T08:01:00.000+01:00","zielletzlat":null,"zielletzlon":null,"currency":"Euro",)"
    R"("unit":"km","baseprice":2.8,"cost":1.8,"waitingprice":24,"freeseconds":0,"gesamtbetrag":3.2,)"
    R"("gefahreneStrecke":0,"gefahreneZeit":60,"drivername":"Mirko Tavelin","driver_id":0}],)"
    R"("positionarr":[]}})";

TEST_F(StoredFareLines, AFileWrittenBeforeLoadsAndWritesBackTheSameBytes) {
    // Its dates are written in the device's zone, as they were read.
    {
        // The file's December dates carry +01:00. In another zone the same moments would be
        // written with another offset and the bytes would differ, so both the load and the save
        // must happen inside this block.
        support::ScopedTimeZone zone("Europe/Berlin");
        write(kWrittenBefore);
        loadAndSave();
    }
    ASSERT_EQ(AppVars::routeArray.size(), 2u);
    // Absent members load as no value and no lines, and the byte comparison below shows they are
    // not added on saving. The second route tests the same for distancerule and fixshare.
    EXPECT_FALSE(AppVars::routeArray[0]->tariffname());
    EXPECT_TRUE(AppVars::routeArray[0]->farelines().empty());
    EXPECT_EQ(kept(), 0);
    EXPECT_EQ(read(), kWrittenBefore);
}

// Whatever of a route's lines the reader cannot take, it loads the rest and keeps the file.
TEST_F(StoredFareLines, LinesTheReaderCannotTakeLoadWhatTheyCanAndKeepTheFile) {
    AppVars::routeArray.push_back(route());
    AppVars::speicherSO();
    AppVars::speicherSOWarten();
    const std::string good = read();
    // Changes the first match only. If the text is not found, the case fails and goes on with the
    // good bytes; ASSERT_NE can't be used here, as it returns nothing and the lambda must return a
    // string.
    auto replaced = [&](const std::string& what, const std::string& with) {
        std::string s = good;
        const auto at = s.find(what);
        EXPECT_NE(at, std::string::npos) << what;
        return at == std::string::npos ? s : s.replace(at, what.size(), with);
    };
    // This must match the writer's text exactly, including the order of the members and the form
    // of the numbers.
    const std::string firstLine = R"({"kind":"base","label":"","tariff":"Day","quantity":1,"rate":3.5,"amount":3.5})";
    // The count shows how much is lost: a line with a bad member stays, so all 5 remain; an
    // element that is no record is dropped, leaving 4; a list that is no array leaves 0. The last
    // case replaces everything from farelines to the end of the file, so its text has to close the
    // route, the array and both outer records itself.
    const struct {
        const char* what;
        std::string bytes;
        std::size_t lines;
    } cases[] = {
        {"a kind no line has", replaced(R"("kind":"base")", R"("kind":"surcharge")"), 5},
        {"a member missing", replaced(R"(,"amount":3.5})", "}"), 5},
        {"a member twice", replaced(R"("amount":3.5})", R"("amount":3.5,"amount":9})"), 5},
        {"an unknown member", replaced(R"("amount":3.5})", R"("amount":3.5,"vat":1})"), 5},
        {"an amount as text", replaced(R"("amount":3.5})", R"("amount":"3.5"})"), 5},
        {"an element no record", replaced(firstLine, "7"), 4},
        {"the lines as text",
         replaced(good.substr(good.find(R"("farelines":)")), R"("farelines":"none"}],"positionarr":[]}})"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DIR* d = ::opendir(dir.path().c_str());
        // Copies kept by the previous case must go, or the count of 1 below would not speak for
        // this case alone. Names with a leading dot are skipped, which covers the folder's own "."
        // and "..".
        while (const dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') ::unlink((dir.path() + "/" + e->d_name).c_str());
        ::closedir(d);
        write(c.bytes);
        loadAndSave();
        ASSERT_EQ(AppVars::routeArray.size(), 1u);
        EXPECT_EQ(AppVars::routeArray[0]->farelines().size(), c.lines);
        EXPECT_EQ(AppVars::routeArray[0]->tariffname(), "Day");
        // The save has already rewritten the file by now, so the copy set aside is what still
        // holds the lines that could not be read.
        EXPECT_EQ(kept(), 1);
    }
}

TEST_F(StoredFareLines, TariffPlansComeBackAsTheDriverSetThemUp) {
    TariffPlan day, night;
    day.name = "Tag";
    day.vatrate = 7;
    day.minimum = 8;
    day.roundingStep = 0.1;
    // These values reappear as text in the cases further down, which search for the last extra
    // with its price 5, the rounding step 0.1, and the second plan's price 2.4. Change them
    // together.
    day.extras = {{"Gepäck", 1.5}, {"Flughafen", 5}};
    night.name = "Nacht";
    night.grundpreis = 4;
    night.preis = 2.4;
    night.wartezeit = 36;
    night.freieSekunden = 60;
    night.waitingOnlyWhenSlow = true;
    night.days = 0x7F;
    // This is minute 1320 and the end is minute 360, so the start is later than the end and the
    // span runs over midnight. One of the cases below looks for the 1320 in the file.
    night.fromMinute = 22 * 60;
    night.toMinute = 6 * 60;
    TariffPlan flat;
    flat.name = "Airport";
    flat.flat = true;
    flat.flatPrice = 45;
    AppVars::tarifplaene = {day, night, flat};
    AppVars::tarifwahl = 2;
    AppVars::speicherSO();
    AppVars::speicherSOWarten();

    AppVars::resetForTest();
    AppVars::holeSO();
    EXPECT_EQ(AppVars::tarifplaene, (std::vector<TariffPlan>{day, night, flat}));
    EXPECT_EQ(AppVars::tarifwahl, 2u);
    EXPECT_EQ(kept(), 0);

    // A plan the reader cannot take whole loads what it can and keeps the file.
    const std::string good = read();
    // Each case spoils one value in a file that otherwise loads. A day has 24 * 60 = 1440 minutes,
    // counted from 0 to 1439, so 1440 is the first start that is out of range.
    const struct {
        const char* what;
        std::string from, to;
    } cases[] = {
        {"a negative price", R"("preis":2.4)", R"("preis":-2.4)"},
        {"a minute beyond the day", R"("von":1320)", R"("von":1440)"},
        {"an extra without its price", R"("name":"Flughafen","preis":5})", R"("name":"Flughafen"})"},
        {"an unknown member", R"("rundung":0.1,)", R"("rundung":0.1,"round":1,)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = good;
        const auto at = bytes.find(c.from);
        // Stops the test here, since replacing at npos would throw.
        ASSERT_NE(at, std::string::npos);
        DIR* d = ::opendir(dir.path().c_str());
        while (const dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') ::unlink((dir.path() + "/" + e->d_name).c_str());
        ::closedir(d);
        write(bytes.replace(at, c.from.size(), c.to));
        loadAndSave();
        // A plan with one bad value is still loaded, so the count stays at 3; only the kept copy
        // tells that something was refused.
        EXPECT_EQ(AppVars::tarifplaene.size(), 3u);
        EXPECT_EQ(kept(), 1);
    }
}

}  // namespace
