// The store's room as the driver meets it, on the real file store given little room: a
// dialog once the file nears the limit, another when a save found no room, and no trip
// lost: the trips since then reach the file with the first save after old routes go.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "Items/Alerts/Alert_OK.hpp"
#include "MyGraphics/MyTaxi_buttonbar_unten.hpp"
#include "MyGraphics/MyTextButton.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Taximeter_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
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

TEST(StoreRoom, TheDriverIsToldWhenTheStoreFillsAndNoTripIsLost) {
    TempDir dir;
    support::TripHarness h;
    h.app.useFileStore(dir.path());
    h.start();
    for (int i = 0; i < kOldRoutes; ++i) AppVars::routeArray.push_back(support::sampleRoute(i));
    AppVars::speicherSO();
    ASSERT_EQ(h.app.stored().find("routeArray")->asArray().size(), std::size_t(kOldRoutes));
    EXPECT_TRUE(dialogMessages(*h.app.root).empty()) << "plenty of room";

    // The same file in a store that it fills to 90 %: said at the start's save, once.
    const std::int64_t bytes = fileSize(dir.path() + "/taximeter.json");
    h.app.shutDown();
    h.app.useFileStore(dir.path(), bytes * 10 / 9);
    h.restart();
    EXPECT_EQ(dialogMessages(*h.app.root), std::vector<std::string>{rt::toUpperUnicode(Lang::store_nearly_full)});
    ASSERT_TRUE(h.pressDialog(Lang::ok));
    h.advance(600);

    // A trip: its saves find no room, which the driver is told once; the file keeps the old routes.
    h.fix(0, 0);
    h.advance(500);
    MyTextButton& start = *h.taxi()->buttonbar_unten->start_btn;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(h.press(start));
    ASSERT_TRUE(h.answer("Unter den Linden 1, 10117 Berlin, Germany"));
    h.drive(0, 30);
    ASSERT_TRUE(h.press(start));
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

}  // namespace
