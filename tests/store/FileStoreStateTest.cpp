// The global state saved to the real file and loaded by the next run.
#include <gtest/gtest.h>

#include <cmath>

#include "support/TempDir.hpp"
#include "VO/PositionVO.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "store/FileStore.hpp"

namespace {

std::shared_ptr<RouteVO> route(int i, bool withCoordinates) {
    auto r = std::make_shared<RouteVO>();
    const rt::Date start = rt::fromLocal({2016, 3, 5 + i, 7, 4, 9, 100 + i, 0});
    r->startadresse("Start " + std::to_string(i) + "\nBerlin");
    r->startgenauigkeit("accuracy: 5 meter");
    r->startdate(start);
    r->zieladresse("Ziel " + std::to_string(i));
    r->zielgenauigkeit("accuracy: 7 meter");
    r->zieldate(rt::Date{start.ms + 61'001});
    if (withCoordinates) {
        r->startletztlat(52.520008);
        r->startletztlon(13.404954);
        r->zielletzlat(52.5219184 + i);
        r->zielletzlon(-13.4132147);
    }
    r->currency("Euro");
    r->unit("miles");
    r->baseprice(2.8);
    r->cost(1.8);
    r->waitingprice(24);
    r->freeseconds(30);
    r->gesamtbetrag(0.1 + 0.2 + i);
    r->gefahreneStrecke(1.0 / 3.0);
    r->gefahreneZeit(61);
    r->drivername("Mirko Tavelin");
    return r;
}

std::shared_ptr<PositionVO> position(int i) {
    auto p = std::make_shared<PositionVO>();
    p->adresse("Ort " + std::to_string(i));
    p->genauigkeit("(accuracy: 4 meter)");
    p->date(rt::fromLocal({2017, 12, 31, 23, 59, 59, 999, 0}));
    if (i != 1) {
        p->letztlat(40.706751);
        p->letztlon(-74.010101);
    }
    return p;
}

// The global state on the real file store in a fresh folder.
struct FileStoreState : ::testing::Test {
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
};

TEST_F(FileStoreState, RoutesAndPositionsComeBackInOrderWithEveryProperty) {
    std::vector<rt::Value> routes, positions;
    for (int i = 0; i < 3; ++i) {
        AppVars::routeArray.push_back(route(i, i != 2));
        AppVars::positionarr.push_back(position(i));
        routes.push_back(AppVars::routeArray.back()->toValue());
        positions.push_back(AppVars::positionarr.back()->toValue());
    }
    AppVars::speicherSO();

    AppVars::resetForTest();
    AppVars::holeSO();
    ASSERT_EQ(AppVars::routeArray.size(), 3u);
    ASSERT_EQ(AppVars::positionarr.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Value equality compares every property by name and order, NaN equal to NaN.
        EXPECT_EQ(AppVars::routeArray[i]->toValue(), routes[i]) << "route " << i;
        EXPECT_EQ(AppVars::positionarr[i]->toValue(), positions[i]) << "position " << i;
    }
    EXPECT_TRUE(AppVars::routeArray[2]->zieldate().has_value());
    EXPECT_TRUE(std::isnan(AppVars::routeArray[2]->zielletzlat()));
    EXPECT_TRUE(std::isnan(AppVars::positionarr[1]->letztlon()));
    EXPECT_EQ(AppVars::routeArray[1]->zielletzlat(), 52.5219184 + 1);
}

// A save holds the state as it was when it was made, though the lists and settings change
// at once after it, while the store's own thread is still writing.
TEST_F(FileStoreState, ASaveHoldsTheStateOfItsMomentWhateverChangesAfterIt) {
    for (int i = 0; i < 300; ++i) AppVars::routeArray.push_back(route(i, true));
    AppVars::startcounter = 5;
    AppVars::speicherSO();
    AppVars::routeArray.clear();  // deleting all, as the saved routes screen does
    AppVars::routeArray.push_back(route(7, false));
    AppVars::startcounter = 6;
    AppVars::speicherSOWarten();

    AppVars::resetForTest();
    AppVars::holeSO();
    EXPECT_EQ(AppVars::routeArray.size(), 300u);
    EXPECT_EQ(AppVars::startcounter, 5);
}

}  // namespace
