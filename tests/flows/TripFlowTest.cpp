// One whole trip as a driver makes it, on the bundled demo drive replayed one fix a
// second, with the address service answered by the fake web client: start, three
// minutes of driving, a break, the stop, the summary, the receipt, and the stored route
// read back after a new start.
#include <gtest/gtest.h>

#include <QFile>

#include <fstream>
#include <sstream>

#include "MyGraphics/MyCounter.hpp"
#include "MyGraphics/MyTaxi_buttonbar_unten.hpp"
#include "MyGraphics/MyRoute_buttonbar.hpp"
#include "MyGraphics/MyTextButton.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Route_Screen.hpp"
#include "Screens/Taximeter_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Receipt.hpp"
#include "eigeneKlasse/Zeitcounter.hpp"
#include "myFields/MyTextfield.hpp"
#include "platform/qt/position/QtReplayPositionSource.hpp"
#include "support/Golden.hpp"
#include "support/TripHarness.hpp"

namespace {

std::vector<rt::PositionUpdate> demoDrive() {
    QFile f(QUENTARO_ASSET_DIR_FOR_TESTS "/demo/demo_drive.nmea");
    if (!f.open(QIODevice::ReadOnly)) return {};
    QtReplayPositionSource replay(f.readAll(), 1);
    std::vector<rt::PositionUpdate> fixes;
    replay.start([&](const rt::PositionUpdate& u) { fixes.push_back(u); });
    replay.runToEnd();
    return fixes;
}

using support::golden;

TEST(TripFlow, AWholeTripOnTheDemoDriveEndsInAStoredRouteAndItsReceipt) {
    const auto fixes = demoDrive();
    ASSERT_GT(fixes.size(), 300u);
    support::TripHarness h;
    h.start();
    auto t = h.taxi();
    std::size_t next = 0;
    auto driveSeconds = [&](int seconds) {
        for (int i = 0; i < seconds && next < fixes.size(); ++i) {
            h.app.fakes.position.feed(fixes[next++]);
            h.advance(1000);
        }
    };
    driveSeconds(5);  // the first fixes before the start

    ASSERT_TRUE(h.press(*t->buttonbar_unten->start_btn));
    ASSERT_TRUE(h.answer("Unter den Linden 1, 10117 Berlin, Germany"));
    driveSeconds(180);
    EXPECT_EQ(t->count->mytime->text(), "00:03:00");
    const double km = AppVars::strecke;
    EXPECT_GT(km, 1.0);

    ASSERT_TRUE(h.press(*t->buttonbar_unten->reset_btn));  // break
    h.advance(500);
    driveSeconds(30);  // the clock stands, the distance goes on
    EXPECT_EQ(AppVars::zeitzaehler->vergangeneSekunden(), 180);
    ASSERT_TRUE(h.pressDialog(Lang::ok));
    h.advance(500);
    driveSeconds(20);
    EXPECT_EQ(AppVars::zeitzaehler->vergangeneSekunden(), 200);

    ASSERT_TRUE(h.press(*t->buttonbar_unten->start_btn));  // stop
    ASSERT_TRUE(h.answer("Alexanderplatz 5, 10178 Berlin, Germany"));
    h.advance(500);
    auto summary = std::dynamic_pointer_cast<Route_Screen>(h.screen());
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->buttonbar->button(2)->text(), Lang::routes + "-1");
    EXPECT_EQ(summary->figures->mytime->text(), "00:03:20");

    ASSERT_TRUE(h.press(*summary->buttonbar->button(1)));  // the receipt
    ASSERT_EQ(h.app.fakes.share.shares.size(), 1u);
    const auto& [subject, body] = h.app.fakes.share.shares[0];
    const std::string expected = golden("trip_flow_receipt.txt");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(subject + "\n" + body, expected);
    EXPECT_EQ(h.title(), Lang::receipt_shared);

    // The stored file, read by a new start, holds the same route.
    const std::string recorded = Receipt::body(*AppVars::routeArray[0]);
    h.restart();
    ASSERT_EQ(AppVars::routeArray.size(), 1u);
    EXPECT_EQ(Receipt::body(*AppVars::routeArray[0]), recorded);
    EXPECT_EQ(AppVars::routeArray[0]->gefahreneZeit(), 200);
    EXPECT_EQ(AppVars::routeArray[0]->baseprice(), 2.8);
}

}  // namespace
