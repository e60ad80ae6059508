// The itemised receipt from the driver's side: the business details entered once in the
// settings, the PDF receipt shared or saved from a route, the payment chosen after the
// stop or on the details, and the statistics' cash and card totals.
#include <gtest/gtest.h>

#include "Items/ReceiptChoices.hpp"
#include "MyGraphics/MyNarrowButton.hpp"
#include "MyGraphics/MyLargeButton.hpp"
#include "MyGraphics/MyMediumButton.hpp"
#include "MyGraphics/MyTaxi_buttonbar_unten.hpp"
#include "Screens/Business_Screen.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/RouteDetails_Screen.hpp"
#include "Screens/Route_Screen.hpp"
#include "Screens/Setting_Screen.hpp"
#include "Screens/Statistics_Screen.hpp"
#include "Screens/Taximeter_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "eigeneKlasse/Receipt.hpp"
#include "myFields/MyTextInput.hpp"
#include "myFields/MyTextfield.hpp"
#include "support/SampleRoute.hpp"
#include "support/TripHarness.hpp"

namespace {

// Each test starts the app with one route at hand, numbered 42 but not yet in the app's list.
// details() puts it there and opens its screen; the tests then press the choices and compare the
// fakes, the status bar and the stored state.
struct ReceiptChoicesFlow : ::testing::Test {
    support::TripHarness h;
    std::shared_ptr<RouteVO> route;

    void SetUp() override {
        h.start();
        h.advance(500);
        // A copy, because the number is set here and the payment is changed by the tests.
        route = support::sampleRoute(0)->copy();
        route->receiptnumber(42);
    }
    template <class S>
    std::shared_ptr<S> show(ScreenKey key) {
        // The new screen is read only after time has moved on. The cast gives null when a screen
        // of another type is up, so a wrong key or a failed switch shows as a null pointer.
        Main::ms->switchTo(key);
        h.advance(600);
        return std::dynamic_pointer_cast<S>(h.screen());
    }
    std::shared_ptr<RouteDetails_Screen> details() {
        // The list and routevo hold the same object, so a payment chosen on the screen can be read
        // from the list. At the front it is also entry 0, the default of storedRoute().
        AppVars::routeArray.insert(AppVars::routeArray.begin(), route);
        AppVars::routevo = route;
        return show<RouteDetails_Screen>(ScreenKey::RouteDetails_Screen);
    }
    // Reads what was saved, not what is in memory. The state must already hold a routeArray, and
    // at() throws when there is no entry i.
    rt::Value storedRoute(std::size_t i = 0) { return h.app.stored().find("routeArray")->asArray().at(i); }
};

TEST_F(ReceiptChoicesFlow, BusinessDetailsEnteredOnceArePrintedOnEveryReceipt) {
    auto menu = show<Setting_Screen>(ScreenKey::Setting_Screen);
    ASSERT_TRUE(h.press(*menu->businessButton));
    h.advance(600);
    auto screen = std::dynamic_pointer_cast<Business_Screen>(h.screen());
    ASSERT_TRUE(screen);
    EXPECT_EQ(h.title(), Lang::business_details);
    // One text for each input, in the order of the screen's fields. The checks below rely on that
    // order: 0 is the name, 2 the tax number and 4 the licence.
    const std::string typed[] = {"Taxi Tavelin GmbH", "Karl-Marx-Allee 90, 10243 Berlin", "DE 123 456 789", "B-TX 4711",
                                 "K-2207"};
    for (std::size_t i = 0; i < Business_Screen::kFields; ++i) screen->inputs[i]->setText(typed[i]);
    // There is no separate save step: leaving by the back button has to be enough for the details
    // to be in the store.
    ASSERT_TRUE(h.press(*screen->backButton));
    h.advance(600);
    EXPECT_TRUE(std::dynamic_pointer_cast<Setting_Screen>(h.screen()));
    EXPECT_EQ(h.app.stored().find("business_name")->asString(), typed[0]);
    EXPECT_EQ(h.app.stored().find("business_licence")->asString(), typed[4]);

    // Shown again as saved, after a restart too.
    h.restart();
    auto again = show<Business_Screen>(ScreenKey::Business_Screen);
    for (std::size_t i = 0; i < Business_Screen::kFields; ++i) EXPECT_EQ(again->inputs[i]->text(), typed[i]);

    auto d = details();
    ASSERT_TRUE(h.press(*d->choices->pdf));
    ASSERT_EQ(h.app.fakes.printer.documents.size(), 1u);
    const auto& rows = h.app.fakes.printer.documents[0].rows;
    // Stops the test before rows are read by index, which would run past the end of a shorter
    // document.
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows[0].left, typed[0]);
    EXPECT_EQ(rows[2].left, Lang::tax_number + ": " + typed[2]);
}

TEST_F(ReceiptChoicesFlow, ThePdfIsKeptUnderItsNumberAndHandedToTheShareSheet) {
    auto d = details();
    ASSERT_TRUE(h.press(*d->choices->pdf));
    // The file name is made from the receipt number, which SetUp set to 42.
    const std::string path = h.app.fakes.storage.dir + "/receipt-42.pdf";
    // The count comes first because the index operator used below would add an empty entry for a
    // missing path.
    ASSERT_EQ(h.app.fakes.storage.written.count(path), 1u);
    EXPECT_EQ(h.app.fakes.storage.written[path], "%PDF Receipt 42");
    ASSERT_EQ(h.app.fakes.fileExport.shares.size(), 1u);
    EXPECT_EQ(h.app.fakes.fileExport.shares[0].path, path);
    EXPECT_EQ(h.app.fakes.fileExport.shares[0].mimeType, "application/pdf");
    EXPECT_EQ(h.app.fakes.fileExport.shares[0].subject, Receipt::subject(*route));
    EXPECT_EQ(h.title(), Lang::receipt_shared);

    // Saving takes two steps: the press only asks for a place, with a suggested name, and the
    // status changes once the dialog has answered with a path.
    ASSERT_TRUE(h.press(*d->choices->saveAs));
    ASSERT_EQ(h.app.fakes.fileExport.saveAsks.size(), 1u);
    EXPECT_EQ(h.app.fakes.fileExport.saveAsks[0].subject, "receipt-42.pdf");  // the suggested name
    ASSERT_TRUE(h.app.fakes.fileExport.answer(std::string("/home/driver/receipt-42.pdf")));
    EXPECT_EQ(h.title(), Lang::receipt_saved);
}

// What fails is said in the status bar, and nothing half made goes out.
TEST_F(ReceiptChoicesFlow, APdfThatCannotBeMadeOrKeptGoesNowhere) {
    struct Row {
        const char* what;
        std::function<void(support::FakePlatform&)> fail;
        std::string status;
    };
    const Row rows[] = {
        {"the printer fails", [](support::FakePlatform& f) { f.printer.fail = true; }, Lang::receipt_not_made},
        {"the storage refuses the file", [](support::FakePlatform& f) { f.storage.failWrites = true; },
         Lang::receipt_not_made},
        {"the share sheet takes nothing", [](support::FakePlatform& f) { f.fileExport.result = false; },
         Lang::receipt_not_shared},
    };
    auto d = details();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // All three switches go back to working before the row breaks one, so that each failure is
        // seen alone. The same details screen serves every row.
        h.app.fakes.printer.fail = false;
        h.app.fakes.storage.failWrites = false;
        h.app.fakes.fileExport.result = true;
        r.fail(h.app.fakes);
        // The fake keeps its shares over all the rows, so the count before the press is the base.
        // A share the sheet refuses is still recorded, so the last row adds one; the first two
        // must not get as far as the sheet.
        const std::size_t shares = h.app.fakes.fileExport.shares.size();
        ASSERT_TRUE(h.press(*d->choices->pdf));
        EXPECT_EQ(h.title(), r.status);
        EXPECT_EQ(h.app.fakes.fileExport.shares.size(), shares + (r.status == Lang::receipt_not_shared ? 1 : 0));
    }
}

TEST_F(ReceiptChoicesFlow, WithoutAFileDialogThereIsNoSaveAs) {
    // Set before the details are opened, as the button is left out when the screen is built. The
    // pointer stays null, so code that uses saveAs has to expect that.
    h.app.fakes.fileExport.saveAs_ = false;
    auto d = details();
    EXPECT_EQ(d->choices->saveAs, nullptr);
    EXPECT_TRUE(d->choices->pdf);
}

TEST_F(ReceiptChoicesFlow, ThePaymentChosenOnTheDetailsIsStoredAndCountedInTheStatistics) {
    auto d = details();
    ASSERT_TRUE(h.press(*d->choices->card));
    EXPECT_EQ(storedRoute().find("payment")->asString(), "card");
    // Green marks the chosen payment and white the other one. Choosing cash afterwards must
    // replace card in the stored route and in the list, and take the green away again.
    EXPECT_EQ(d->choices->card->label->fontcolor(), AppVars::green);
    ASSERT_TRUE(h.press(*d->choices->cash));
    EXPECT_EQ(storedRoute().find("payment")->asString(), "cash");
    EXPECT_EQ(AppVars::routeArray[0]->payment(), "cash");
    EXPECT_EQ(d->choices->card->label->fontcolor(), AppVars::white);

    // A second route paid by card, in the same currency.
    auto second = support::sampleRoute(1)->copy();
    // Set directly on the route, since only the statistics are looked at from here on.
    second->payment("card");
    AppVars::routeArray.push_back(second);
    auto stats = show<Statistics_Screen>(ScreenKey::Statistics_Screen);
    const std::string revenue = stats->values[3]->text();
    // With one route for each kind of payment, each total is simply that route's own amount. Both
    // stand in the same text, so they are searched for as parts of it.
    EXPECT_NE(revenue.find(Lang::cash + ": " + Formats::money(route->gesamtbetrag(), "Euro")), std::string::npos)
        << revenue;
    EXPECT_NE(revenue.find(Lang::card + ": " + Formats::money(second->gesamtbetrag(), "Euro")), std::string::npos)
        << revenue;
}

// After the stop: the summary offers the same choices, and the payment stays with the
// recorded route when its start's address comes late.
TEST_F(ReceiptChoicesFlow, ThePaymentChosenAfterTheStopStaysWithTheRecordedRoute) {
    h.fix(0, 0);
    h.advance(500);
    // The same button starts the trip and, pressed again after the drive, stops it.
    ASSERT_TRUE(h.press(*h.taxi()->buttonbar_unten->start_btn));
    h.drive(0, 30);
    ASSERT_TRUE(h.press(*h.taxi()->buttonbar_unten->start_btn));
    ASSERT_TRUE(h.answer("Alexanderplatz 5, 10178 Berlin, Germany"));  // the destination; the start's is out
    h.advance(600);
    auto summary = std::dynamic_pointer_cast<Route_Screen>(h.screen());
    ASSERT_TRUE(summary);
    ASSERT_TRUE(h.press(*summary->choices->card));
    // Request 0 is the one for the start's address, left open until the payment was chosen. Its
    // answer changes and stores the route again, which must neither undo the choice nor add a
    // second route.
    h.app.fakes.web.answer(0, support::TripHarness::answerXml("OK", "Unter den Linden 1, 10117 Berlin, Germany"));
    h.advance(100);
    ASSERT_EQ(AppVars::routeArray.size(), 1u);
    EXPECT_EQ(AppVars::routeArray[0]->payment(), "card");
    EXPECT_EQ(AppVars::routeArray[0]->receiptnumber(), 1);
    EXPECT_EQ(storedRoute().find("payment")->asString(), "card");
    // Each comma of the address becomes a line break, and the space after it stays at the head of
    // the next line.
    EXPECT_EQ(storedRoute().find("startadresse")->asString(), "Unter den Linden 1\n 10117 Berlin\n Germany");
}

}  // namespace
