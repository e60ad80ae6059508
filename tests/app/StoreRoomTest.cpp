// The store's room as the driver meets it, on the real file store given little room: a
// dialog once the file nears the limit, another when a save found no room, and no trip
// lost: the trips since then reach the file with the first save after old routes go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <sys/stat.h>

#include "Items/Alerts/Alert_OK.hpp"
#include "MyGraphics/MyTaxi_buttonbar_unten.hpp"
#include "MyGraphics/MyTextButton.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Taximeter_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Messages.hpp"
#include "myFields/MyTextfield.hpp"
#include "runtime/Text.hpp"
#include "support/SampleRoute.hpp"
#include "support/TempDir.hpp"
#include "support/TreeHelpers.hpp"
#include "support/TripHarness.hpp"

namespace {

constexpr int kOldRoutes = 4;  // the room left for a tenth of them holds no trip

std::vector<std::string> dialogMessages(const rt::DisplayObject& root) {
    std::vector<std::string> out;
    for (const auto& d : support::findAll<Alert_OK>(root))
        if (!d->answered()) out.push_back(d->messageLabel()->text());
    return out;
}

std::int64_t fileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

// The old routes saved with plenty of room, then the app started again on a store that
// their file fills to 90 %: said at the start's save, once.
void startNearlyFull(support::TripHarness& h, const std::string& folder) {
    h.app.useFileStore(folder);
    h.start();
    for (int i = 0; i < kOldRoutes; ++i) AppVars::routeArray.push_back(support::sampleRoute(i));
    AppVars::speicherSO();
    ASSERT_EQ(h.app.stored().find("routeArray")->asArray().size(), std::size_t(kOldRoutes));
    EXPECT_TRUE(dialogMessages(*h.app.root).empty()) << "plenty of room";

    const std::int64_t bytes = fileSize(folder + "/taximeter.json");
    h.app.shutDown();
    h.app.useFileStore(folder, bytes * 10 / 9);
    h.restart();
    EXPECT_EQ(dialogMessages(*h.app.root), std::vector<std::string>{rt::toUpperUnicode(Lang::store_nearly_full)});
    ASSERT_TRUE(h.pressDialog(Lang::ok));
    h.advance(600);
}

// A trip on the meter, 30 s from its start.
void startAndDrive(support::TripHarness& h) {
    h.fix(0, 0);
    h.advance(500);
    ASSERT_TRUE(h.press(*h.taxi()->buttonbar_unten->start_btn));
    ASSERT_TRUE(h.answer("Unter den Linden 1, 10117 Berlin, Germany"));
    h.drive(0, 30);
}

TEST(StoreRoom, TheDriverIsToldWhenTheStoreFillsAndNoTripIsLost) {
    TempDir dir;
    support::TripHarness h;
    ASSERT_NO_FATAL_FAILURE(startNearlyFull(h, dir.path()));

    // A trip: its saves find no room, which the driver is told once; the file keeps the old routes.
    testing::internal::CaptureStderr();
    ASSERT_NO_FATAL_FAILURE(startAndDrive(h));
    ASSERT_TRUE(h.press(*h.taxi()->buttonbar_unten->start_btn));
    ASSERT_TRUE(h.answer("Alexanderplatz 5, 10178 Berlin, Germany"));
    EXPECT_TRUE(dialogMessages(*h.app.root).empty()) << "nothing covers the meter during the trip";
    AppVars::speicherSOWarten();
    h.advance(600);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("larger than"), std::string::npos) << said;
    ASSERT_EQ(AppVars::routeArray.size(), std::size_t(kOldRoutes + 1));
    const double fare = AppVars::routeArray.front()->gesamtbetrag();
    EXPECT_EQ(dialogMessages(*h.app.root), std::vector<std::string>{rt::toUpperUnicode(Lang::store_full)});
    EXPECT_EQ(h.app.stored().find("routeArray")->asArray().size(), std::size_t(kOldRoutes));

    // Old routes deleted: the trip reaches the file, and the next saves say nothing more.
    ASSERT_TRUE(h.pressDialog(Lang::ok));
    h.advance(600);
    AppVars::routeArray.resize(kOldRoutes / 2);
    AppVars::speicherSO();
    AppVars::speicherSOWarten();
    h.advance(600);
    AppVars::speicherSO();
    const rt::Value stored = h.app.stored();
    h.advance(600);
    ASSERT_EQ(stored.find("routeArray")->asArray().size(), std::size_t(kOldRoutes / 2));
    EXPECT_EQ(stored.find("routeArray")->asArray().front().find("gesamtbetrag")->asNumber(), fare);
    EXPECT_TRUE(dialogMessages(*h.app.root).empty());
}

// The app ended (the exit dialog's yes, a signal) with a trip on the meter that found no
// room: the trip stays in its checkpoint, and the next start records it and says the
// store is full. Only a save that holds it lets the checkpoint go.
TEST(StoreRoom, ATripThatFoundNoRoomOutlivesTheEndOfTheApp) {
    TempDir dir;
    support::TripHarness h;
    ASSERT_NO_FATAL_FAILURE(startNearlyFull(h, dir.path()));
    testing::internal::CaptureStderr();
    ASSERT_NO_FATAL_FAILURE(startAndDrive(h));
    Messages::on_exit_yes();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("larger than"), std::string::npos) << said;
    ASSERT_EQ(AppVars::routeArray.size(), std::size_t(kOldRoutes + 1));
    const double fare = AppVars::routeArray.front()->gesamtbetrag();
    const rt::Value left = h.app.storedCheckpoint();
    ASSERT_TRUE(left.find("gesamtbetrag")) << "the trip is neither in the file nor in its checkpoint";
    EXPECT_EQ(left.find("gesamtbetrag")->asNumber(), fare);

    h.restart();
    ASSERT_EQ(AppVars::routeArray.size(), std::size_t(kOldRoutes + 1));
    EXPECT_EQ(AppVars::routeArray.front()->gesamtbetrag(), fare);
    AppVars::speicherSOWarten();
    h.advance(600);
    const auto told = dialogMessages(*h.app.root);
    EXPECT_NE(std::find(told.begin(), told.end(), rt::toUpperUnicode(Lang::store_full)), told.end());
    ASSERT_TRUE(h.app.storedCheckpoint().find("gesamtbetrag")) << "let go while the file lacks the trip";

    AppVars::routeArray.resize(kOldRoutes / 2);
    AppVars::speicherSO();
    h.advance(600);
    EXPECT_EQ(h.app.stored().find("routeArray")->asArray().front().find("gesamtbetrag")->asNumber(), fare);
    EXPECT_TRUE(h.app.storedCheckpoint().isNull());
}

// The device refuses the saves (here the data folder has gone and a file stands in its
// place): the driver is told once, after the trip, and not again at each save that fails.
TEST(StoreRoom, TheDriverIsToldWhenTheDeviceRefusesTheSaves) {
    TempDir dir;
    const std::string folder = dir.path() + "/data";
    support::TripHarness h;
    h.app.useFileStore(folder);
    h.start();
    // The start's reading and saving done first: the folder goes from under the saves alone.
    AppVars::listenAbwarten();
    AppVars::speicherSOWarten();
    h.advance(600);
    ASSERT_EQ(std::rename(folder.c_str(), (folder + "-gone").c_str()), 0);
    std::ofstream(folder) << "no folder";

    testing::internal::CaptureStderr();
    ASSERT_NO_FATAL_FAILURE(startAndDrive(h));
    ASSERT_TRUE(h.press(*h.taxi()->buttonbar_unten->start_btn));
    ASSERT_TRUE(h.answer("Alexanderplatz 5, 10178 Berlin, Germany"));
    AppVars::speicherSOWarten();
    h.advance(600);
    EXPECT_EQ(dialogMessages(*h.app.root), std::vector<std::string>{rt::toUpperUnicode(Lang::store_refused)});
    ASSERT_TRUE(h.pressDialog(Lang::ok));
    AppVars::speicherSO();
    AppVars::speicherSOWarten();
    h.advance(600);
    EXPECT_TRUE(dialogMessages(*h.app.root).empty());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("could not save"), std::string::npos) << said;
}

}  // namespace
