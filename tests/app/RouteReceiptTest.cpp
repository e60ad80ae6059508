// The route summary and details screens, and the receipt the passenger gets.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "MyGraphics/MyCounter.hpp"
#include "MyGraphics/MyRouteDetails_buttonbar.hpp"
#include "MyGraphics/MyRoute_buttonbar.hpp"
#include "MyGraphics/MySmallButton.hpp"
#include "MyGraphics/MyTaxi_buttonbar_unten.hpp"
#include "MyGraphics/MyTextButton.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/RouteDetails_Screen.hpp"
#include "Screens/Route_Screen.hpp"
#include "Screens/Taximeter_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "VO/PositionVO.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Receipt.hpp"
#include "eigeneKlasse/Zeitcounter.hpp"
#include "myFields/MyTextfield.hpp"
#include "support/Golden.hpp"
#include "support/SampleRoute.hpp"
#include "support/TreeHelpers.hpp"
#include "support/TripHarness.hpp"

namespace {

using support::golden;

// Begins with one empty line, so an empty text gives one entry and a text with n line breaks gives
// n + 1. A break at the very end therefore leaves an empty last entry.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\n')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

std::shared_ptr<RouteVO> berlinRoute() { return support::sampleRoute(0); }

// Nothing is started in a SetUp, so that a test can choose the language or shut the app down and
// start it again for each case. The fakes belong to the harness and stay the same over those
// starts.
struct RouteScreens : ::testing::Test {
    support::TripHarness h;
    void start(const std::string& language = "en-US") {
        h.start(language);
        h.advance(500);
    }
    // Puts the route at the front of the list, makes it the current one and opens its details. The
    // result is null if another screen is up, which is why callers check it first.
    std::shared_ptr<RouteDetails_Screen> showDetails(std::shared_ptr<RouteVO> r) {
        AppVars::routeArray.insert(AppVars::routeArray.begin(), r);
        AppVars::routevo = r;
        Main::ms->switchTo(ScreenKey::RouteDetails_Screen);
        h.advance(500);
        return std::dynamic_pointer_cast<RouteDetails_Screen>(h.screen());
    }
};

// The receipt, character by character, in two languages (the golden files hold the
// subject in their first line, then the body).
TEST_F(RouteScreens, TheReceiptMatchesItsGoldenTextInEachLanguage) {
    struct Case {
        const char* language;
        const char* file;
    };
    for (const auto& c : {Case{"en-US", "receipt_en.txt"}, Case{"de-DE", "receipt_de.txt"}}) {
        SCOPED_TRACE(c.language);
        // The language is given at the start, so each pass has to end the running app and start
        // anew.
        h.app.shutDown();
        start(c.language);
        auto r = berlinRoute();
        const std::string expected = golden(c.file);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(Receipt::subject(*r) + "\n" + Receipt::body(*r), expected);
        const auto got = lines(Receipt::body(*r));
        // 28 lines, one more for the service text and two more for each of the two addresses make
        // 33.
        ASSERT_EQ(got.size(), 28u + 1 + 2 * 2);  // the service text and both addresses span lines
        EXPECT_EQ(got.front(), std::string(33, '_'));
        EXPECT_EQ(got.back(), "Mirko Tavelin");
    }
}

// The figures are the record's own, in its unit and currency, rounded to two places.
TEST_F(RouteScreens, TheReceiptKeepsTheRecordsUnitAndCurrency) {
    start();
    auto r = berlinRoute();
    r->unit("miles");
    r->currency("Dollar");
    r->gefahreneStrecke(0.5);
    r->gefahreneZeit(75);
    r->gesamtbetrag(3.2);
    // The app's settings are made to differ from the record on purpose: a receipt that took them
    // would read km and Euro instead of miles and Dollar.
    AppVars::unit = "km";
    AppVars::currency = "Euro";
    const auto got = lines(Receipt::body(*r));
    // Counted from the end, because the addresses above span a varying number of lines. These are
    // the three lines for distance, time and price; 75 seconds read 00:01:15.
    const std::vector<std::string> figures(got.end() - 12, got.end() - 9);
    EXPECT_EQ(figures, (std::vector<std::string>{"distance traveled: 0.50 miles", "elapsed time: 00:01:15",
                                                 "Price: 3.20 Dollar"}));

    auto details = showDetails(r);
    ASSERT_TRUE(details);
    // The screen shows the same figures as the receipt, only without the words in front.
    EXPECT_EQ(details->figures->mypreis->text(), "3.20 Dollar");
    EXPECT_EQ(details->figures->mydistance->text(), "0.50 miles");
    EXPECT_EQ(details->figures->mytime->text(), "00:01:15");
}

// How the distance was measured follows it on the receipt and stands under the time on
// the details screen, as far as the route knows it; a route stored before shows nothing.
TEST_F(RouteScreens, HowTheDistanceWasMeasuredShowsAsFarAsTheRouteKnowsIt) {
    start();
    struct Case {
        std::optional<std::string> rule;
        double share;
        const char* text;
    };
    // Marks a route without a known share; the text then has no part about fixes.
    const double unset = NAN;
    // The share is cut, not rounded, so 98.7 reads 98 %. A share of 0 is still shown, while 150 is
    // out of range and left out. An unknown rule drops only its own part and keeps the share.
    const Case cases[] = {
        {std::nullopt, unset, ""},
        {"speed", 98.7, "GPS speed, fixes 98 %"},
        {"positions", 100, "GPS positions, fixes 100 %"},
        {"positions", unset, "GPS positions"},
        {"sonar", 0, "fixes 0 %"},  // a rule this version does not know
        {std::nullopt, 150, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto r = berlinRoute();
        r->gefahreneStrecke(0.5);
        r->distancerule(c.rule);
        r->fixshare(c.share);
        const auto got = lines(Receipt::body(*r));
        // Again the distance line, twelfth from the end. The brackets appear only when there is
        // something to put in them, as in "0.50 km (GPS positions)".
        EXPECT_EQ(*(got.end() - 12),
                  std::string("distance traveled: 0.50 km") + (*c.text ? std::string(" (") + c.text + ")" : ""));
        // From the second pass on a details screen is already up, and switching to it again must
        // show the new route, not the one before.
        auto details = showDetails(r);
        ASSERT_TRUE(details);
        EXPECT_EQ(details->figures->mymeasure->text(), c.text);
    }
}

// The receipt goes to the share sheet and the driver is told; a sheet that is missing
// or refuses is told too, and nothing is reported to analytics then.
TEST_F(RouteScreens, TheReceiptButtonHandsTheReceiptOverAndSaysSo) {
    struct Case {
        const char* name;
        bool supported, result;
    };
    for (const auto& c :
         {Case{"shared", true, true}, Case{"not supported", false, true}, Case{"refused", true, false}}) {
        SCOPED_TRACE(c.name);
        h.app.shutDown();
        // The recorded shares and events outlive a shut down, so they are emptied for the absolute
        // counts below. The sheet's behaviour is set while the app is down, before the new start.
        h.app.fakes.share.shares.clear();
        h.app.fakes.analytics.events.clear();
        h.app.fakes.share.isSupported = c.supported;
        h.app.fakes.share.result = c.result;
        start();
        auto details = showDetails(berlinRoute());
        ASSERT_TRUE(h.press(*details->buttonbar->button(EventName::repeipt_Click)));
        const bool handed = c.supported && c.result;
        // A sheet that refuses has still been asked, so the share counts whenever sharing is
        // supported. The analytics event further down needs both support and success.
        EXPECT_EQ(h.app.fakes.share.shares.size(), c.supported ? 1u : 0u);
        if (c.supported) {
            EXPECT_EQ(h.app.fakes.share.shares[0].first, Receipt::subject(*details->route));
            EXPECT_EQ(h.app.fakes.share.shares[0].second, Receipt::body(*details->route));
        }
        EXPECT_EQ(h.app.fakes.analytics.events.size(), handed ? 1u : 0u);
        EXPECT_EQ(h.title(), handed ? Lang::receipt_shared : Lang::receipt_not_shared);
        EXPECT_EQ(h.screen(), details);
    }
}

TEST_F(RouteScreens, TheSummaryShowsTheRecordedTripAndCountsItOnItsRoutesButton) {
    start();
    // Two routes are there beforehand, so the trip recorded below is the third and the button must
    // read 3.
    AppVars::routeArray = {berlinRoute(), berlinRoute()};
    h.fix(0, 0);
    ASSERT_TRUE(h.press(*h.taxi()->buttonbar_unten->start_btn));
    ASSERT_TRUE(h.answer("Start, Berlin"));
    // Set by hand between the two presses, so that the stop records a known price and distance
    // without any driving.
    AppVars::gesamtbetrag = 7.5;
    AppVars::anzeigestrecke = 2.25;
    ASSERT_TRUE(h.press(*h.taxi()->buttonbar_unten->start_btn));
    ASSERT_TRUE(h.answer("End, Berlin"));
    h.advance(510);
    auto summary = std::dynamic_pointer_cast<Route_Screen>(h.screen());
    ASSERT_TRUE(summary);
    ASSERT_EQ(AppVars::routeArray.size(), 3u);
    // The summary works on the very object in the list, not on a copy, so a later change to one is
    // seen in the other.
    EXPECT_EQ(AppVars::routeArray[0], summary->route);
    EXPECT_EQ(h.app.stored().find("routeArray")->asArray().size(), 3u);
    EXPECT_EQ(h.title(), Lang::route);
    EXPECT_EQ(summary->buttonbar->button(2)->text(), Lang::routes + "-3");
    EXPECT_EQ(summary->buttonbar->button(2)->label->fontsize(), 25);
    EXPECT_EQ(summary->buttonbar->button(1)->label->fontcolor(), AppVars::green);
    // The comma of the answered address has become a line break, and the space after it has
    // stayed.
    EXPECT_EQ(summary->startDisplay->adresse_tf->text(), "Start\n Berlin");
    EXPECT_EQ(summary->destinationDisplay->adresse_tf->text(), "End\n Berlin");
    EXPECT_EQ(summary->figures->mypreis->text(), "7.50 Euro");
    h.advance(500);
    EXPECT_TRUE(support::isShown(*summary->destinationDisplay->adresse_tf));
    // The destination display has a price field of its own, which has to be hidden here; the price
    // is read from the figures instead.
    EXPECT_FALSE(support::isShown(*summary->destinationDisplay->mypreis));

    // Button 1 shares the receipt and button 0 leads back to the taximeter; button 2 is the one
    // with the count.
    ASSERT_TRUE(h.press(*summary->buttonbar->button(1)));
    ASSERT_EQ(h.app.fakes.share.shares.size(), 1u);
    EXPECT_EQ(h.app.fakes.share.shares[0].second, Receipt::body(*summary->route));

    ASSERT_TRUE(h.press(*summary->buttonbar->button(0)));
    h.advance(510);
    EXPECT_EQ(h.screen(), Main::ms->taximeter_Screen);
    EXPECT_EQ(AppVars::routeArray.size(), 3u);  // going back records nothing more
}

TEST_F(RouteScreens, DetailsKeepTheRoutesFiguresWhileATripRuns) {
    start();
    auto details = showDetails(berlinRoute());
    ASSERT_TRUE(details);
    EXPECT_EQ(h.title(), Lang::route_detail);
    EXPECT_EQ(details->startDate->text(), "05.03.2016 - 07:04:09");
    EXPECT_EQ(details->destinationDate->text(), "05.03.2016 - 07:24:43");
    // A running trip is imitated by changing the live amount, setting the running flag and
    // starting the time counter. The open details must go on showing the record: 27.46 and not 99,
    // and 00:20:34, the span between the two dates above.
    AppVars::gesamtbetrag = 99;
    AppVars::berechnunglaueft = true;
    AppVars::zeitzaehler->start();
    h.advance(3000);
    EXPECT_EQ(details->figures->mypreis->text(), "27.46 Euro");
    EXPECT_EQ(details->figures->mydistance->text(), "12.35 km");
    EXPECT_EQ(details->figures->mytime->text(), "00:20:34");
}

// Each save button stores its address as a position and opens the saved positions at
// once.
TEST_F(RouteScreens, SaveBesideAnAddressStoresItAsAPosition) {
    // Each side gets its own start, and exactly one position is expected both times, so the one
    // saved in the first pass must be gone by the second.
    for (bool startSide : {true, false}) {
        SCOPED_TRACE(startSide ? "start" : "destination");
        h.app.shutDown();
        start();
        auto r = berlinRoute();
        auto details = showDetails(r);
        ASSERT_TRUE(details);
        // Starting and opening the details may already have reported views, so only the one added
        // by the press is counted.
        const std::size_t views = h.app.fakes.analytics.screenViews.size();
        ASSERT_TRUE(h.press(startSide ? *details->saveStart : *details->saveDestination));
        ASSERT_EQ(AppVars::positionarr.size(), 1u);
        const PositionVO& p = *AppVars::positionarr[0];
        EXPECT_EQ(p.adresse(), startSide ? r->startadresse() : r->zieladresse());
        EXPECT_EQ(p.date(), startSide ? r->startdate() : r->zieldate());
        EXPECT_EQ(p.genauigkeit(), startSide ? r->startgenauigkeit() : r->zielgenauigkeit());
        EXPECT_EQ(p.letztlat(), startSide ? r->startletztlat() : r->zielletzlat());
        EXPECT_EQ(h.app.stored().find("positionarr")->asArray().size(), 1u);
        // The test lets no time pass after the press, unlike for the other changes of screen, so
        // the view has to be reported by the press itself.
        ASSERT_EQ(h.app.fakes.analytics.screenViews.size(), views + 1);
        EXPECT_EQ(h.app.fakes.analytics.screenViews.back(), AppVars::Application_name + " SavedPositions_Screen");
    }
}

}  // namespace
