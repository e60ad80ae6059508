// The saved routes and saved positions screens: rows and their texts, highlight,
// details, share and map, deleting one or all with their questions, what follows, and
// lists of thousands that make only the rows in view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "Items/Alerts/Alert_Yes.hpp"
#include "Items/Navibutton_Neu.hpp"
#include "Main.hpp"
#include "MyGraphics/MyDarken.hpp"
#include "MyGraphics/MyPeriod_buttonbar.hpp"
#include "MyGraphics/MySavedRoutes_buttonbar.hpp"
#include "MyGraphics/MyTextButton.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Overlays/Status_Screen.hpp"
#include "Screens/SavedPositions_Screen.hpp"
#include "Screens/SavedRoutes_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "VO/PositionVO.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "eigeneKlasse/Settings.hpp"
#include "myFields/MyTextfield.hpp"
#include "myListinlays/Inlay_Positions.hpp"
#include "myListinlays/Inlay_Route.hpp"
#include "myListinlays/MyList.hpp"
#include "support/AppHarness.hpp"
#include "support/TimeZone.hpp"
#include "support/TreeHelpers.hpp"

namespace {

// Rows and questions print this moment as "29.05.2014" and "17:55:22", which holds only in the UTC
// zone the fixture sets.
constexpr std::int64_t k29May2014_175522 = 1401386122000;  // UTC

// Only the end date is set, which is the one the rows print and the period choice goes by. The
// fixed figures read as "11.53" for 11.534 and "01:02:05" for 3725 s (3600 + 120 + 5).
std::shared_ptr<RouteVO> route(double fare, const std::string& driver = "Ann", std::int64_t endMs = k29May2014_175522,
                               const std::string& currency = "Euro", const std::string& unit = "km") {
    auto r = std::make_shared<RouteVO>();
    r->zieldate(rt::Date{endMs});
    r->gesamtbetrag(fare);
    r->currency(currency);
    r->unit(unit);
    r->gefahreneStrecke(11.534);
    r->gefahreneZeit(3725);
    r->drivername(driver);
    // The leading spaces, the trailing newline and the CR LF below are there to be tidied: a row
    // has to show each address on one line with its parts joined by ", ".
    r->startadresse(" Am Markt 4\n 10117 Berlin\n");
    r->zieladresse("Zoo\r\n10787 Berlin");
    return r;
}

std::shared_ptr<PositionVO> position(const std::string& address, double lat = 52.52, double lon = 13.405) {
    auto p = std::make_shared<PositionVO>();
    p->adresse(address);
    p->genauigkeit("(accuracy: 5 meter)");
    p->date(rt::Date{k29May2014_175522});
    p->letztlat(lat);
    p->letztlon(lon);
    return p;
}

// Starts the app on its fakes and drives it by clicks and by a clock the test moves. Nothing
// slides, tints or changes screen until the clock is advanced, so each helper that sets off a
// movement also has to let it finish.
struct SavedLists : ::testing::Test {
    support::AppHarness app;
    support::ScopedTimeZone zone{"UTC"};

    void SetUp() override {
        // The record is stored before the boot, so that the app finds it when it starts.
        app.store(rt::Value(rt::Value::Object{{"startcounter", 1}}));
        app.boot();
        app.fakes.images.deliver();
        app.time.advance(3100);  // the splash has gone
    }

    rt::Stage& stage() { return app.time.stage; }
    // Goes to a screen directly, without the buttons that lead there. Gives null if the screen
    // then shown is not an S, hence the checks on the result in many tests.
    template <class S>
    std::shared_ptr<S> open(ScreenKey key) {
        Main::ms->switchTo(key);
        app.time.advance(600);  // slid in
        return std::dynamic_pointer_cast<S>(Main::ms->currentScreen());
    }
    std::string title() const { return Main::ms->status_Screen->title()->text(); }
    std::string shown() const { return std::string(Main::ms->currentScreen() ? "screen" : "none"); }
    // Reads the screen from the last view reported to the analytics, whose text is the application
    // name, a space and the key. A text that fits no key gives Setting_Screen, which no test here
    // expects, so it shows up as a failure. At least one view must have been reported.
    ScreenKey lastView() const {
        const std::string& v = app.fakes.analytics.screenViews.back();
        for (ScreenKey k : ScreenKey::all())
            if (v == AppVars::Application_name + " " + k.str()) return k;
        return ScreenKey::Setting_Screen;
    }
    // Null when the row is not made at the moment, as for one scrolled out of view, or when it is
    // of another type. Fetch it again after a scroll or a deletion, since rows are let go and
    // rebuilt.
    template <class Row>
    std::shared_ptr<Row> row(const SavedList_Screen& s, std::size_t i) {
        return std::dynamic_pointer_cast<Row>(s.list()->rowAt(i));
    }
    // The rows of a list share their button names, so the search has to start at the row meant. A
    // failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    void press(const rt::DisplayObject& root, const std::string& name) {
        auto o = support::findByName(root, name);
        ASSERT_TRUE(o) << name;
        ASSERT_TRUE(support::click(stage(), *o)) << name;
    }
    // Takes the last dialog found as the topmost one, and null when none is open.
    std::shared_ptr<Alert_Yes> dialog() {
        auto all = support::findAll<Alert_Yes>(*Main::ms);
        return all.empty() ? nullptr : all.back();
    }
    // Answers the topmost yes/no dialog once it has slid in; it is gone afterwards, and
    // with it the last one unless `othersOpen`.
    void answer(bool yes, bool othersOpen = false) {
        app.time.advance(600);
        auto d = dialog();
        ASSERT_TRUE(d);
        // The buttons are told apart by their text in the current language. Should none match, the
        // dialog stays open and the check at the end reports it.
        for (auto& b : support::findAll<Navibutton_Neu>(*d)) {
            if (b->text() == (yes ? Lang::yes : Lang::no)) {
                ASSERT_TRUE(support::click(stage(), *b));
            }
        }
        // Lets the dialog slide out, and the list or the next screen settle, before anything is
        // checked.
        app.time.advance(600);
        EXPECT_EQ(dialog() != nullptr, othersOpen);
    }
    // Looks at what was saved rather than at AppVars, to show that a deletion was also written. A
    // list that is missing or is no array counts as 0.
    std::size_t storedCount(const char* list) {
        // Kept in a variable because find returns a pointer into this record.
        rt::Value record = app.stored();
        const rt::Value* l = record.find(list);
        return l && l->isArray() ? l->asArray().size() : 0;
    }
};

TEST_F(SavedLists, RoutesNewestFirstEachInItsOwnUnitAndCurrency) {
    // The rows follow the order of the array and are not sorted by date: Cy's route ends a day
    // (86400000 ms) after Bob's and still comes last.
    AppVars::routeArray = {route(12.8, "Ann"), route(7.5, "Bob", k29May2014_175522 - 86400000, "Dollar", "miles"),
                           route(3, "Cy")};
    // The current unit and currency differ from those of Bob's route, whose row must still read
    // "miles" and "Dollar".
    AppVars::currency = "Euro";
    AppVars::unit = "km";
    auto s = open<SavedRoutes_Screen>(ScreenKey::SavedRoutes_Screen);
    ASSERT_TRUE(s);
    EXPECT_EQ(title(), "Stored Routes - 3");
    EXPECT_DOUBLE_EQ(s->list()->y(), 115);  // below the period choice
    // The window ends 20 above the button bar at 680, so no row is drawn under the buttons.
    EXPECT_DOUBLE_EQ(s->list()->y() + s->list()->window().h, 660);
    EXPECT_DOUBLE_EQ(s->bar()->y(), 680);

    // The addresses on one line each, their lines joined.
    const char* kFrom = "from: Am Markt 4, 10117 Berlin";
    const char* kTo = "to: Zoo, 10787 Berlin";
    struct Case {
        std::size_t i;
        // Rows lie 230 apart, so the third begins at 2 * 230 = 460.
        double y;
        std::vector<std::string> texts;
    } cases[] = {
        {0,
         0,
         {"29.05.2014", "17:55:22", "Ann", "11.53 km", "01:02:05", "12.80 Euro", kFrom, kTo, "Delete", "Details"}},
        {1,
         230,
         {"28.05.2014", "17:55:22", "Bob", "11.53 miles", "01:02:05", "7.50 Dollar", kFrom, kTo, "Delete", "Details"}},
        {2,
         460,
         {"29.05.2014", "17:55:22", "Cy", "11.53 km", "01:02:05", "3.00 Euro", kFrom, kTo, "Delete", "Details"}},
    };
    for (const auto& c : cases) {
        auto r = row<Inlay_Route>(*s, c.i);
        ASSERT_TRUE(r) << c.i;
        EXPECT_EQ(r->myindex, static_cast<int>(c.i));
        EXPECT_DOUBLE_EQ(r->y(), c.y);
        EXPECT_EQ(support::labelTexts(*r), c.texts) << c.i;
        // The window shows 460 of the row's 480: no text of the row and no button
        // reaches into the cut-off part.
        for (const auto& label : support::findAll<rt::Label>(*r)) {
            // Labels inside the buttons have the button as parent and are passed over; the Details
            // button is measured as a whole below.
            if (label->parent() != r.get()) continue;
            EXPECT_LE(label->boundsIn(s->list().get()).right(), MyList::kWindow.right()) << label->text();
        }
        EXPECT_LE(support::findByName(*r, "on_Details_Click")->boundsIn(s->list().get()).right(),
                  MyList::kWindow.right());
    }
}

TEST_F(SavedLists, AnEmptyListShowsItsCountOfNone) {
    struct Case {
        ScreenKey key;
        const char* title;
    } cases[] = {{ScreenKey::SavedRoutes_Screen, "Stored Routes - 0"},
                 {ScreenKey::SavedPositions_Screen, "Stored Positions - 0"}};
    // Both screens derive from SavedList_Screen, so one loop can open either and read its list.
    for (const auto& c : cases) {
        auto s = open<SavedList_Screen>(c.key);
        ASSERT_TRUE(s);
        EXPECT_EQ(title(), c.title);
        EXPECT_EQ(s->list()->mc()->numChildren(), 0u);
    }
}

TEST_F(SavedLists, OnlyTheLastPressedRowIsHighlighted) {
    for (int i = 0; i < 3; ++i) AppVars::routeArray.push_back(route(i));
    auto s = open<SavedRoutes_Screen>(ScreenKey::SavedRoutes_Screen);
    // Fetches the row by its index at each call, so it reads the one the list holds now.
    auto tintOf = [&](std::size_t i) { return row<Inlay_Route>(*s, i)->panel()->tint().amount; };
    // The second pass is the telling one: pressing row 1 has to take the tint off row 0 again.
    for (std::size_t pressed : {0u, 1u}) {
        ASSERT_TRUE(support::click(stage(), *row<Inlay_Route>(*s, pressed)->panel()));
        // The tint fades in over time; read straight after the click it would not yet be at its
        // final 0.5.
        app.time.advance(400);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(tintOf(i), i == pressed ? 0.5 : 0.0) << pressed << i;
        EXPECT_DOUBLE_EQ(row<Inlay_Route>(*s, pressed)->panel()->alpha(), 0.5);
    }
}

TEST_F(SavedLists, DetailsOpenTheStoredRouteItself) {
    AppVars::routeArray = {route(1), route(2), route(3)};
    auto s = open<SavedRoutes_Screen>(ScreenKey::SavedRoutes_Screen);
    press(*row<Inlay_Route>(*s, 1), "on_Details_Click");
    EXPECT_EQ(AppVars::routevo, AppVars::routeArray[1]);    // the same record, not a copy
    EXPECT_EQ(lastView(), ScreenKey::RouteDetails_Screen);  // at once, no slide-out
    EXPECT_NE(Main::ms->currentScreen(), s);
}

// The period choice, in Berlin on Wednesday 2026-03-18 at 10:00: weeks from Monday.
TEST_F(SavedLists, ThePeriodChoiceShowsTheRoutesOfItsPeriodAndStaysChosen) {
    // Changes the zone for this test after the fixture has chosen UTC. The day, week and month
    // limits are local midnights, so the expected routes hold only in this zone.
    support::ScopedTimeZone::set("Europe/Berlin");
    rt::Date now;
    ASSERT_TRUE(rt::parseIso("2026-03-18T10:00:00+01:00", now));
    // Has to come before the screen is opened and a period chosen, as the periods are reckoned
    // from this moment.
    app.time.setDate(now);
    const auto at = [](const char* iso) {
        rt::Date d;
        EXPECT_TRUE(rt::parseIso(iso, d)) << iso;
        return d.ms;
    };
    // Each route sits on the edge of a period. Midnight belongs to the period that starts there,
    // while one millisecond earlier is outside it: 15 March at 23:59:59.999 is in the month but
    // not in the week that starts on the 16th.
    AppVars::routeArray = {route(1, "today", at("2026-03-18T00:00:00+01:00")),
                           route(2, "Monday", at("2026-03-16T00:00:00+01:00")),
                           route(3, "Sunday before", at("2026-03-15T23:59:59.999+01:00")),
                           route(4, "first of the month", at("2026-03-01T00:00:00+01:00")),
                           route(5, "February", at("2026-02-28T23:59:59.999+01:00"))};
    struct Case {
        const char* event;
        std::vector<std::string> drivers;
    } cases[] = {
        {EventName::Today_Click, {"today"}},
        {EventName::Week_Click, {"today", "Monday"}},
        {EventName::Month_Click, {"today", "Monday", "Sunday before", "first of the month"}},
        {EventName::All_Click, {"today", "Monday", "Sunday before", "first of the month", "February"}},
    };
    auto s = open<SavedRoutes_Screen>(ScreenKey::SavedRoutes_Screen);
    // The choices are pressed one after another on the same screen, so each has to rebuild the
    // list from all stored routes and not from those shown before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        press(*s->periodBar(), c.event);
        std::vector<std::string> shown;
        // Asks the screen for the route behind each row, which works for rows out of view too.
        for (std::size_t i = 0; i < s->rowCount(); ++i) shown.push_back(s->routeAt(i)->drivername().value_or(""));
        EXPECT_EQ(shown, c.drivers);
        EXPECT_EQ(title(), "Stored Routes - " + std::to_string(c.drivers.size()));
        EXPECT_EQ(row<Inlay_Route>(*s, 0)->drivertext, "today");
        EXPECT_FALSE(s->emptyNote()->visible());
    }

    // The choice lasts for the run; Details and Delete act on the route of the row.
    press(*s->periodBar(), EventName::Week_Click);
    // A newly opened screen must take over Week from AppVars::historyPeriod, with its button, the
    // second, in yellow.
    s = open<SavedRoutes_Screen>(ScreenKey::SavedRoutes_Screen);
    EXPECT_EQ(AppVars::historyPeriod, PeriodKind::Week);
    EXPECT_EQ(s->rowCount(), 2u);
    EXPECT_EQ(s->periodBar()->button(1)->label->fontcolor(), AppVars::yellow);
    EXPECT_EQ(s->periodBar()->button(0)->label->fontcolor(), AppVars::white);
    press(*row<Inlay_Route>(*s, 1), "on_Details_Click");
    EXPECT_EQ(AppVars::routevo, AppVars::routeArray[1]);

    // Deleting the last route of a period leaves the others stored and the list shown.
    s = open<SavedRoutes_Screen>(ScreenKey::SavedRoutes_Screen);
    press(*s->periodBar(), EventName::Today_Click);
    press(*row<Inlay_Route>(*s, 0), "on_delete_Click");
    answer(true);
    EXPECT_EQ(AppVars::routeArray.size(), 4u);
    EXPECT_EQ(storedCount("routeArray"), 4u);
    // An empty period keeps the list open with its note, since other routes are still stored. Only
    // when no route is left at all does the app go on to the meter.
    EXPECT_EQ(Main::ms->currentScreen(), s);
    EXPECT_EQ(title(), "Stored Routes - 0");
    EXPECT_TRUE(s->emptyNote()->visible());
    EXPECT_EQ(s->emptyNote()->text(), "No routes in this period");
}

TEST_F(SavedLists, BackFromDetailsReturnsToTheRowItCameFrom) {
    for (int i = 0; i < 20; ++i) AppVars::routeArray.push_back(route(i, "D" + std::to_string(i)));
    auto s = open<SavedRoutes_Screen>(ScreenKey::SavedRoutes_Screen);
    // The offset is the scrolled distance as a negative number. With rows 230 high this is -2760
    // and puts row 12 at the top of the window; without it the row would not be made and could not
    // be pressed.
    s->list()->setOffset(-s->list()->rowTop(12));
    press(*row<Inlay_Route>(*s, 12), "on_Details_Click");
    auto details = Main::ms->currentScreen();
    press(*details, EventName::Back_Click);
    app.time.advance(1200);  // the details slid out, the list in
    // Fetched anew, as the details screen has taken the place of the one opened before.
    s = std::dynamic_pointer_cast<SavedRoutes_Screen>(Main::ms->currentScreen());
    ASSERT_TRUE(s);
    EXPECT_DOUBLE_EQ(s->list()->offset(), -s->list()->rowTop(12));
    EXPECT_EQ(s->selected(), 12u);
    // The row is selected at once, but its tint still has to fade in.
    app.time.advance(400);
    EXPECT_DOUBLE_EQ(row<Inlay_Route>(*s, 12)->panel()->tint().amount, 0.5);

    // Reached any other way, the list starts at its top.
    s = open<SavedRoutes_Screen>(ScreenKey::SavedRoutes_Screen);
    EXPECT_DOUBLE_EQ(s->list()->offset(), 0);
    EXPECT_FALSE(s->selected());
}

TEST_F(SavedLists, ALongAddressIsCutToItsLineWithAnEllipsis) {
    auto r = route(1);
    // Forty wide letters are more than the line holds, even before the town is joined on.
    r->startadresse(std::string(40, 'W') + "\n12345 Somewhere");
    AppVars::routeArray = {r};
    auto s = open<SavedRoutes_Screen>(ScreenKey::SavedRoutes_Screen);
    std::shared_ptr<rt::Label> from;
    for (const auto& l : support::findAll<rt::Label>(*row<Inlay_Route>(*s, 0)))
        if (l->text().starts_with("from: ")) from = l;
    ASSERT_TRUE(from);
    EXPECT_TRUE(from->text().ends_with("\u2026")) << from->text();
    // More than a single letter has to be left before the ellipsis, so a cut that throws away
    // nearly the whole address fails.
    EXPECT_GT(from->text().size(), std::string("from: W\u2026").size());
    EXPECT_LE(from->textWidth(), from->fieldWidth());
    EXPECT_EQ(from->drawnFormat().size, 20);  // cut, not shrunk
}

TEST_F(SavedLists, DeletingOneRouteAsksAboutItThenSavesAndRenumbers) {
    AppVars::routeArray = {route(1, "A"), route(12.8, "B"), route(3, "C")};
    auto s = open<SavedRoutes_Screen>(ScreenKey::SavedRoutes_Screen);
    press(*row<Inlay_Route>(*s, 1), "on_delete_Click");
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->header, "Delete");
    // The question names the route by its end date, time and fare, as the row shows them.
    EXPECT_EQ(dialog()->message, "Route\n\n29.05.2014\n17:55:22\n\n12.80 Euro");
    // A no must leave the list as it was, so the same row can be pressed again below.
    answer(false);
    EXPECT_EQ(AppVars::routeArray.size(), 3u);

    press(*row<Inlay_Route>(*s, 1), "on_delete_Click");
    answer(true);
    // An ASSERT, because the next line reads index 1 and needs two routes to be there.
    ASSERT_EQ(AppVars::routeArray.size(), 2u);
    EXPECT_EQ(AppVars::routeArray[1]->drivername(), "C");
    EXPECT_EQ(storedCount("routeArray"), 2u);
    EXPECT_EQ(title(), "Stored Routes - 2");
    // C had index 2 and now has to be found as row 1, with myindex changed to match; its buttons
    // would otherwise act on the wrong route.
    auto moved = row<Inlay_Route>(*s, 1);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->myindex, 1);
    EXPECT_EQ(moved->drivertext, "C");
    EXPECT_EQ(s->list()->mc()->numChildren(), 2u);
    EXPECT_FALSE(s->selected());  // the press highlighted it; the rebuild leaves none
}

TEST_F(SavedLists, AYesDeletesTheRouteItAskedAboutWhileItsScreenIsShown) {
    // Two questions open at once (the second pressed while the first slid in): each
    // deletes its own route, wherever the other deletion has moved it.
    AppVars::routeArray = {route(1, "A"), route(2, "B"), route(3, "C")};
    auto s = open<SavedRoutes_Screen>(ScreenKey::SavedRoutes_Screen);
    press(*row<Inlay_Route>(*s, 1), "on_delete_Click");
    // Long enough for the first question to be on its way in, short enough for the row behind it
    // to take a click still.
    app.time.advance(48);
    press(*row<Inlay_Route>(*s, 0), "on_delete_Click");
    answer(true, true);  // the question about A, on top
    // After A has gone the array is B, C. A question that had kept B's old index 1 would delete C
    // here; it has to find B itself.
    answer(true);        // the one about B, now at index 0
    ASSERT_EQ(AppVars::routeArray.size(), 1u);
    EXPECT_EQ(AppVars::routeArray[0]->drivername(), "C");

    // A question left behind by a screen that has gone changes nothing.
    AppVars::routeArray = {route(1, "A"), route(2, "B")};
    s = open<SavedRoutes_Screen>(ScreenKey::SavedRoutes_Screen);
    press(*s->bar(), EventName::Back_Click);
    press(*row<Inlay_Route>(*s, 0), "on_delete_Click");  // controls stay live while it slides out
    // Answering takes 1200 in all, so the list has slid out and the meter is shown by the time the
    // yes arrives.
    answer(true);
    EXPECT_EQ(lastView(), ScreenKey::Taximeter_Screen);
    EXPECT_EQ(AppVars::routeArray.size(), 2u);
}

// Delete all under a period takes the routes the list shows, not those of other periods.
TEST_F(SavedLists, DeleteAllUnderAPeriodDeletesThatPeriodsRoutesOnly) {
    support::ScopedTimeZone::set("Europe/Berlin");
    rt::Date now, yesterday;
    ASSERT_TRUE(rt::parseIso("2026-03-18T10:00:00+01:00", now));
    // One second before the midnight that starts today, so just outside the period chosen below.
    ASSERT_TRUE(rt::parseIso("2026-03-17T23:59:59+01:00", yesterday));
    app.time.setDate(now);
    AppVars::routeArray = {route(1, "today", now.ms), route(2, "yesterday", yesterday.ms)};
    AppVars::routeArray[0]->trace("traces/a");
    AppVars::routeArray[1]->trace("traces/b");
    // The fake store has to hold both traces, so that removing one and keeping the other can be
    // told apart.
    for (const char* n : {"traces/a", "traces/b"}) app.fakes.traces.traces[n].state = rt::TraceContent::State::Whole;

    auto s = open<SavedRoutes_Screen>(ScreenKey::SavedRoutes_Screen);
    press(*s->periodBar(), EventName::Today_Click);
    press(*s->bar(), EventName::Delete_all_Click);
    answer(true);
    ASSERT_EQ(AppVars::routeArray.size(), 1u);
    EXPECT_EQ(AppVars::routeArray[0]->drivername(), "yesterday");
    EXPECT_EQ(storedCount("routeArray"), 1u);
    // The trace of yesterday's route must stay, just as its route does.
    EXPECT_EQ(app.fakes.traces.removals, std::vector<std::string>{"traces/a"});
}

TEST_F(SavedLists, WhatFollowsTheLastDeletionAndDeleteAll) {
    struct Case {
        const char* what;
        ScreenKey list;
        bool all;
        ScreenKey next;
    } cases[] = {
        {"the only route", ScreenKey::SavedRoutes_Screen, false, ScreenKey::Taximeter_Screen},
        {"all routes", ScreenKey::SavedRoutes_Screen, true, ScreenKey::Taximeter_Screen},
        {"the only position: a new one can be stored", ScreenKey::SavedPositions_Screen, false,
         ScreenKey::Position_Screen},
        {"all positions", ScreenKey::SavedPositions_Screen, true, ScreenKey::Taximeter_Screen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Filled again for each case, since the one before has emptied one of the lists.
        AppVars::routeArray = {route(1)};
        AppVars::positionarr = {position("Main St 1")};
        if (c.all) {
            AppVars::routeArray.push_back(route(2));
            AppVars::positionarr.push_back(position("Side St 2"));
        }
        // Opened as the common base, so the same steps serve routes and positions.
        auto s = open<SavedList_Screen>(c.list);
        if (c.all) {
            press(*s->bar(), EventName::Delete_all_Click);
            EXPECT_EQ(dialog()->header, "Delete all");
            EXPECT_EQ(dialog()->message, c.list == ScreenKey::SavedRoutes_Screen ? Lang::really_delete_routes
                                                                                 : Lang::really_delete_positions);
            // A no keeps both the entries and the screen, after which the question can be asked
            // again.
            answer(false);
            EXPECT_EQ(Main::ms->currentScreen(), s);
            press(*s->bar(), EventName::Delete_all_Click);
        } else {
            press(*s->list()->rowAt(0), "on_delete_Click");
        }
        answer(true);
        // Only a single deletion that empties the positions leads to Position_Screen; delete all
        // goes to the meter for both lists.
        EXPECT_EQ(lastView(), c.next);
        const bool routes = c.list == ScreenKey::SavedRoutes_Screen;
        EXPECT_EQ(routes ? AppVars::routeArray.size() : AppVars::positionarr.size(), 0u);
        // The saved record has to be empty too, or the entries would be back at the next start.
        EXPECT_EQ(storedCount(routes ? "routeArray" : "positionarr"), 0u);
    }
}

// A route's trace goes with it, and only its own: one deleted, then all.
TEST_F(SavedLists, DeletingRoutesDeletesTheirTraces) {
    AppVars::routeArray = {route(1), route(2), route(3)};
    const std::vector<std::string> names = {"traces/a", "traces/b"};
    AppVars::routeArray[0]->trace(names[0]);
    AppVars::routeArray[1]->trace(names[1]);  // the third was recorded before traces were kept
    for (const auto& n : names) app.fakes.traces.traces[n].state = rt::TraceContent::State::Whole;

    auto s = open<SavedRoutes_Screen>(ScreenKey::SavedRoutes_Screen);
    press(*row<Inlay_Route>(*s, 1), "on_delete_Click");
    answer(false);
    EXPECT_TRUE(app.fakes.traces.removals.empty()) << "a no keeps the route and its trace";
    press(*row<Inlay_Route>(*s, 1), "on_delete_Click");
    answer(true);
    EXPECT_EQ(app.fakes.traces.removals, std::vector<std::string>{names[1]});

    // Left are the first route, with traces/a, and the third, which has no trace. Only one name is
    // therefore added to the removals, and the third route must not cause a call with an empty
    // name.
    press(*s->bar(), EventName::Delete_all_Click);
    answer(true);
    EXPECT_EQ(app.fakes.traces.removals, (std::vector<std::string>{names[1], names[0]}));
    EXPECT_TRUE(app.fakes.traces.traces.empty());
}

TEST_F(SavedLists, BackSlidesOutThenShowsTheMeter) {
    AppVars::routeArray = {route(1)};
    auto s = open<SavedRoutes_Screen>(ScreenKey::SavedRoutes_Screen);
    press(*s->bar(), EventName::Back_Click);
    // Part of the way through the slide: the bar has moved down from 680, but the screen is not
    // yet replaced.
    app.time.advance(250);
    EXPECT_EQ(Main::ms->currentScreen(), s);  // still sliding
    EXPECT_GT(s->bar()->y(), 680);
    EXPECT_GT(s->list()->y(), 60);
    // 550 in all, by which time the slide is over and the meter has been reported as shown.
    app.time.advance(300);
    EXPECT_EQ(lastView(), ScreenKey::Taximeter_Screen);
}

TEST_F(SavedLists, PositionRowsShowTheRecordAsStored) {
    // A southern latitude, to show the sign, and five decimals, to show the rounding to four:
    // -33.86786 becomes -33.8679 and 151.20732 becomes 151.2073. Unlike in the route rows, the
    // address keeps its line breaks.
    AppVars::positionarr = {position("Main St 1\n10115 Berlin\nGermany", -33.86786, 151.20732)};
    auto s = open<SavedPositions_Screen>(ScreenKey::SavedPositions_Screen);
    EXPECT_EQ(title(), "Stored Positions - 1");
    auto r = row<Inlay_Positions>(*s, 0);
    ASSERT_TRUE(r);
    EXPECT_EQ(
        support::labelTexts(*r),
        (std::vector<std::string>{"29.05.2014   17:55:22", "Main St 1\n10115 Berlin\nGermany",
                                  "lat: -33.8679   lon: 151.2073\n(accuracy: 5 meter)", "Share", "Map", "Delete"}));
    EXPECT_LE(support::findByName(*r, "on_delete_Click")->boundsIn(s->list().get()).right(), MyList::kWindow.right());
}

TEST_F(SavedLists, ALongAddressMakesItsRowTallerSoNothingIsCovered) {
    // The tall row comes first, so that its extra height has to push the second one down.
    AppVars::positionarr = {position("1\n2\n3\n4\n5\n6"), position("Main St 1")};
    auto s = open<SavedPositions_Screen>(ScreenKey::SavedPositions_Screen);
    auto tall = row<Inlay_Positions>(*s, 0);
    auto address = support::findLabel(*tall, "1\n2\n3\n4\n5\n6");
    auto info = support::findLabelContaining(*tall, "lat: ");
    ASSERT_TRUE(address && info);
    const double addressBottom = address->y() + address->textHeight();
    EXPECT_GT(addressBottom, 180);        // more than the 130 of the field
    EXPECT_GE(info->y(), addressBottom);  // the coordinates moved below it
    EXPECT_DOUBLE_EQ(row<Inlay_Positions>(*s, 1)->y(), s->list()->rowTop(1));
    // The list places row 1 by the height computed from the address of row 0, so heightFor must
    // agree with what the row really draws. A short address keeps the plain height of 290.
    EXPECT_DOUBLE_EQ(s->list()->rowTop(1), Inlay_Positions::heightFor("1\n2\n3\n4\n5\n6"));
    EXPECT_DOUBLE_EQ(Inlay_Positions::heightFor("Main St 1"), 290);
}

TEST_F(SavedLists, ShareAndMapUseTheStoredPlaceNeverTheCurrentOne) {
    AppVars::positionarr = {position("Main St 1\n10115 Berlin", 52.52, 13.405)};
    // A current place unlike the stored one, so that any mix-up would show in the shared text or
    // in the link.
    AppVars::letztlat = 1;
    AppVars::letztlon = 2;
    AppVars::adresse = "Elsewhere";
    auto s = open<SavedPositions_Screen>(ScreenKey::SavedPositions_Screen);
    press(*row<Inlay_Positions>(*s, 0), "on_Share_Click");
    press(*row<Inlay_Positions>(*s, 0), "on_Maps_Click");
    ASSERT_EQ(app.fakes.share.shares.size(), 1u);
    // Built from the stored coordinates; the shared text and the map button must both use this
    // same link.
    const std::string link = Formats::mapLink(52.52, 13.405);
    EXPECT_EQ(app.fakes.share.shares[0].first, "Main St 1\n10115 Berlin");
    EXPECT_EQ(app.fakes.share.shares[0].second, "Main St 1\n10115 Berlin\n\n" + link + "\n\nService from: " +
                                                    AppVars::Application_name + ":\n" + Settings::downloadPage());
    EXPECT_EQ(app.fakes.urls.opened, (std::vector<std::string>{link}));
    // Exactly one event: the share is counted, opening the map is not.
    EXPECT_EQ(app.fakes.analytics.events, (std::vector<std::tuple<std::string, std::string, std::string>>{
                                              {"shareEvents", "share", "TaximeterText_Share"}}));
    EXPECT_EQ(Main::ms->currentScreen(), s);

    // A device without sharing: nothing happens, nothing is counted.
    app.fakes.share.isSupported = false;
    press(*row<Inlay_Positions>(*s, 0), "on_Share_Click");
    // Still the one share from before, so the second press added nothing.
    EXPECT_EQ(app.fakes.share.shares.size(), 1u);
    EXPECT_EQ(app.fakes.analytics.events.size(), 1u);
}

TEST_F(SavedLists, DeletingAPositionAsksWithItsAddress) {
    AppVars::positionarr = {position("A St"), position("B St"), position("C St")};
    auto s = open<SavedPositions_Screen>(ScreenKey::SavedPositions_Screen);
    press(*row<Inlay_Positions>(*s, 1), "on_delete_Click");
    EXPECT_EQ(dialog()->header, "Delete");
    // The question shows the address alone, without the date or the coordinates.
    EXPECT_EQ(dialog()->message, "B St");
    answer(true);
    ASSERT_EQ(AppVars::positionarr.size(), 2u);
    EXPECT_EQ(AppVars::positionarr[1]->adresse(), "C St");
    EXPECT_EQ(storedCount("positionarr"), 2u);
    EXPECT_EQ(title(), "Stored Positions - 2");
    // The third position has moved up, and its row must carry the new index for its buttons to act
    // on the right entry.
    EXPECT_EQ(row<Inlay_Positions>(*s, 1)->myindex, 1);
}

// A driver's years: ten thousand routes make only the rows in view, and everything
// else behaves as if all were there.
TEST_F(SavedLists, TenThousandRoutesScrolledToTheMiddle) {
    for (int i = 0; i < 10000; ++i) AppVars::routeArray.push_back(route(i, "D" + std::to_string(i)));
    auto s = open<SavedRoutes_Screen>(ScreenKey::SavedRoutes_Screen);
    auto list = s->list();
    EXPECT_EQ(title(), "Stored Routes - 10000");
    // The content is as high as if each row existed, so scrolling and the offsets cover the whole
    // list.
    EXPECT_DOUBLE_EQ(list->mc()->height(), 10000 * Inlay_Route::kHeight);
    // The window is 545 high and a row 230, so at most four rows can show at once; the limit of 8
    // leaves room for a few spare ones.
    EXPECT_LE(list->mc()->numChildren(), 8u);

    list->setOffset(-list->rowTop(5000));
    auto middle = row<Inlay_Route>(*s, 5000);
    ASSERT_TRUE(middle);
    EXPECT_EQ(middle->drivertext, "D5000");
    EXPECT_EQ(middle->myindex, 5000);
    EXPECT_TRUE(support::reachable(stage(), *middle->panel()));

    // The highlight stays with its route while the row is let go and made again.
    ASSERT_TRUE(support::click(stage(), *middle->panel()));
    // Scrolling to the top lets row 5000 go. The list is asked for it again below, because middle
    // still holds the old row object.
    list->setOffset(0);
    EXPECT_FALSE(list->rowAt(5000));
    list->setOffset(-list->rowTop(5000));
    // The row made again has to get its tint from the selection the screen remembers, which needs
    // time to fade in.
    app.time.advance(400);
    EXPECT_DOUBLE_EQ(row<Inlay_Route>(*s, 5000)->panel()->tint().amount, 0.5);

    // Deleting one in the middle keeps the offset; the rows below move up by one.
    press(*row<Inlay_Route>(*s, 5001), "on_delete_Click");
    answer(true);
    EXPECT_DOUBLE_EQ(list->offset(), -list->rowTop(5000));
    EXPECT_EQ(row<Inlay_Route>(*s, 5001)->drivertext, "D5002");
    EXPECT_EQ(title(), "Stored Routes - 9999");
    EXPECT_LE(list->mc()->numChildren(), 8u);
}

}  // namespace
