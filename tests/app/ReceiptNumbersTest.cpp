// Receipt numbers in the real file store: each recorded trip takes the next one, and no
// number comes back after the routes are deleted, the state file is lost or damaged, or
// the counter's own file is.
#include <gtest/gtest.h>

#include <fstream>

#include "MyGraphics/MyTaxi_buttonbar_unten.hpp"
#include "MyGraphics/MyTextButton.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Taximeter_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "support/TempDir.hpp"
#include "support/TripHarness.hpp"

namespace {

struct ReceiptNumbersFlow : ::testing::Test {
    TempDir dir;
    support::TripHarness h;
    double north = 0;

    void SetUp() override {
        h.app.useFileStore(dir.path());
        h.start();
    }
    std::string file(const char* name) const { return dir.path() + "/" + name; }
    static void write(const std::string& path, const std::string& bytes) { std::ofstream(path) << bytes; }

    // A trip from start to its recorded route; the number the route got.
    int recordTrip() {
        h.fix(north, 0);
        h.advance(500);
        EXPECT_TRUE(h.press(*h.taxi()->buttonbar_unten->start_btn));
        north = h.drive(north, 20);
        EXPECT_TRUE(h.press(*h.taxi()->buttonbar_unten->start_btn));
        EXPECT_TRUE(h.answer("Alexanderplatz 5, 10178 Berlin, Germany"));
        h.advance(600);
        Main::ms->switchTo(ScreenKey::Taximeter_Screen);
        h.advance(500);
        return AppVars::routeArray.empty() ? -1 : AppVars::routeArray.front()->receiptnumber();
    }
    std::vector<int> storedNumbers() {
        std::vector<int> out;
        const rt::Value v = h.app.stored();
        if (const rt::Value* routes = v.find("routeArray"))
            for (const auto& r : routes->asArray()) {
                const rt::Value* n = r.find("receiptnumber");  // left out where there is none
                out.push_back(n ? static_cast<int>(n->asNumber()) : 0);
            }
        return out;
    }
    // A state without routes, as a start after the first leaves it.
    void laterStart() { h.app.store(rt::Value(rt::Value::Object{{"startcounter", 1}})); }
    void deleteAllRoutes() {
        AppVars::routeArray.clear();
        AppVars::speicherSO();
        AppVars::speicherSOWarten();
    }
};

TEST_F(ReceiptNumbersFlow, EachRecordedTripTakesTheNextNumberAndARestartGoesOn) {
    EXPECT_EQ(recordTrip(), 1);
    EXPECT_EQ(recordTrip(), 2);
    AppVars::speicherSOWarten();
    EXPECT_EQ(storedNumbers(), (std::vector<int>{2, 1}));
    h.restart();
    EXPECT_EQ(recordTrip(), 3);
}

// Whatever is lost, no number is given twice.
TEST_F(ReceiptNumbersFlow, NoNumberComesBackAfterALoss) {
    struct Row {
        const char* loss;
        std::function<void(ReceiptNumbersFlow&)> lose;
    };
    const Row rows[] = {
        {"every route deleted", [](ReceiptNumbersFlow& f) { f.deleteAllRoutes(); }},
        {"the state file gone",
         [](ReceiptNumbersFlow& f) {
             std::remove(f.file("taximeter.json").c_str());
             f.laterStart();
         }},
        {"the state file damaged",
         [](ReceiptNumbersFlow& f) {
             write(f.file("taximeter.json"), "{\"speichern\":{");
             f.laterStart();  // the store keeps the damaged file aside as it opens it
         }},
        {"the counter's file gone", [](ReceiptNumbersFlow& f) { std::remove(f.file("receiptnumbers.json").c_str()); }},
        {"the counter's file damaged", [](ReceiptNumbersFlow& f) { write(f.file("receiptnumbers.json"), "]"); }},
        {"the counter holding no number",
         [](ReceiptNumbersFlow& f) { write(f.file("receiptnumbers.json"), R"({"counter":{"last":"x"}})"); }},
    };
    int given = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.loss);
        given = recordTrip();
        AppVars::speicherSOWarten();
        row.lose(*this);
        h.restart();
        EXPECT_EQ(recordTrip(), given + 1);
        given += 1;
    }
}

TEST_F(ReceiptNumbersFlow, RoutesRecordedBeforeNumbersKeepNoneAndAreNeverRenumbered) {
    recordTrip();
    AppVars::speicherSOWarten();
    // As an older version left it: the route without the two fields, and no counter.
    h.app.shutDown();
    std::ifstream in(file("taximeter.json"));
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::string field = ",\"receiptnumber\":1";
    const auto at = text.find(field);
    ASSERT_NE(at, std::string::npos);
    text.erase(at, field.size());
    write(file("taximeter.json"), text);
    std::remove(file("receiptnumbers.json").c_str());
    h.restart();
    ASSERT_EQ(AppVars::routeArray.size(), 1u);
    EXPECT_EQ(AppVars::routeArray[0]->receiptnumber(), 0);
    EXPECT_EQ(recordTrip(), 1);
    AppVars::speicherSOWarten();
    EXPECT_EQ(storedNumbers(), (std::vector<int>{1, 0}));
    EXPECT_EQ(h.app.stored().find("routeArray")->asArray()[1].find("receiptnumber"), nullptr);
}

}  // namespace

namespace {
// A trip the process did not live to record is recorded at the next start, with a number.
TEST_F(ReceiptNumbersFlow, ARecoveredTripTakesTheNextNumber) {
    EXPECT_EQ(recordTrip(), 1);
    h.fix(north, 0);
    h.advance(500);
    ASSERT_TRUE(h.press(*h.taxi()->buttonbar_unten->start_btn));
    north = h.drive(north, 15);
    h.restart();
    h.advance(500);
    ASSERT_TRUE(h.pressDialog(Lang::ok));  // the driver is told of the recovered trip
    h.advance(600);
    ASSERT_EQ(AppVars::routeArray.size(), 2u);
    EXPECT_EQ(AppVars::routeArray[0]->receiptnumber(), 2);
    EXPECT_EQ(recordTrip(), 3);
}
}  // namespace
