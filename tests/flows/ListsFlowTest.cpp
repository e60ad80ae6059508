// A driver's day with the stored lists, on the real file store: two trips, a stored
// position, both lists opened, one entry of each deleted, and what the file holds when
// the app starts again.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "Screens/MainScreen_handler.hpp"
#include "Screens/Position_Screen.hpp"
#include "Screens/Route_Screen.hpp"
#include "Screens/SavedPositions_Screen.hpp"
#include "Screens/SavedRoutes_Screen.hpp"
#include "Screens/Taximeter_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "VO/PositionVO.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "myListinlays/MyList.hpp"
#include "MyGraphics/MyTaxi_buttonbar_unten.hpp"
#include "MyGraphics/MyTextButton.hpp"
#include "store/FileStore.hpp"
#include "support/TreeHelpers.hpp"
#include "support/TripHarness.hpp"

namespace {

struct ListsFlow : ::testing::Test {
    QTemporaryDir dir;
    store::FileStoreProvider files{dir.path().toStdString()};
    support::TripHarness h;

    void SetUp() override {
        auto p = h.app.fakes.services();
        p.stores = &files;
        h.app.fakes.install(p);
        h.app.boot();
        ASSERT_TRUE(h.pressDialog("ok"));  // the first start's privacy question
        h.app.fakes.images.deliver();
        h.advance(3100);
        h.fix(0, 0);
        h.advance(500);
    }
    // Presses the button that sends `event` on the screen shown now.
    bool press(const std::string& event) {
        auto screen = h.screen();
        auto b = screen ? support::findByName(*screen, event) : nullptr;
        return b && support::click(h.app.time.stage, *b);
    }
    // Delete on the row, then yes once the question has slid in.
    void deleteRow(const rt::DisplayObject& row) {
        auto del = support::findByName(row, "on_delete_Click");
        ASSERT_TRUE(del && support::click(h.app.time.stage, *del));
        h.advance(600);
        ASSERT_TRUE(h.pressDialog(Lang::yes));
        h.advance(600);
    }
    template <class S>
    std::shared_ptr<S> shown() const {
        return std::dynamic_pointer_cast<S>(h.screen());
    }
    void trip(const std::string& to, int seconds) {
        auto start = h.taxi()->buttonbar_unten->start_btn;
        ASSERT_TRUE(h.press(*start));
        ASSERT_TRUE(h.answer("Unter den Linden 1, 10117 Berlin"));
        h.drive(0, seconds);
        ASSERT_TRUE(h.press(*start));
        ASSERT_TRUE(h.answer(to));
        h.advance(600);
        ASSERT_TRUE(shown<Route_Screen>());
    }
};

TEST_F(ListsFlow, TwoTripsAPositionBothListsAndOneDeletionEach) {
    trip("Alexanderplatz 5, 10178 Berlin", 30);
    ASSERT_TRUE(press("on_Back_Click"));
    h.advance(600);
    ASSERT_TRUE(shown<Taximeter_Screen>());
    trip("Potsdamer Platz 1, 10785 Berlin", 45);

    // The summary leads to the stored routes: the newest first.
    ASSERT_TRUE(press("on_Routes_Click"));
    h.advance(1100);
    auto routes = shown<SavedRoutes_Screen>();
    ASSERT_TRUE(routes);
    EXPECT_EQ(h.title(), "Stored Routes - 2");
    auto older = routes->list()->rowAt(1);
    ASSERT_TRUE(older);
    EXPECT_TRUE(support::findLabel(*older, "00:00:30"));
    deleteRow(*older);
    EXPECT_EQ(h.title(), "Stored Routes - 1");
    ASSERT_TRUE(press("on_Back_Click"));
    h.advance(600);
    ASSERT_TRUE(shown<Taximeter_Screen>());

    // The position: looked up at once (there is a fix), stored, and listed.
    ASSERT_TRUE(press("on_Positon_Click"));
    h.advance(600);
    ASSERT_TRUE(shown<Position_Screen>());
    ASSERT_TRUE(h.answer("Friedrichstraße 43, 10117 Berlin"));
    h.advance(100);
    ASSERT_TRUE(press("on_save_Click"));
    h.advance(1100);
    auto positions = shown<SavedPositions_Screen>();
    ASSERT_TRUE(positions);
    EXPECT_EQ(h.title(), "Stored Positions - 1");
    auto row = positions->list()->rowAt(0);
    ASSERT_TRUE(row);
    EXPECT_TRUE(support::findLabel(*row, "Friedrichstraße 43\n 10117 Berlin"));

    // Deleting the only position leads back to the position screen.
    deleteRow(*row);
    EXPECT_TRUE(shown<Position_Screen>());

    // What the file gives the next start.
    h.app.restart();
    ASSERT_EQ(AppVars::routeArray.size(), 1u);
    EXPECT_EQ(AppVars::routeArray[0]->gefahreneZeit(), 45);
    EXPECT_EQ(AppVars::routeArray[0]->zieladresse(), "Potsdamer Platz 1\n 10785 Berlin");
    EXPECT_TRUE(AppVars::positionarr.empty());
}

}  // namespace
