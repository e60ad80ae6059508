// The position screen: texts of the moment it was opened, when the address lookup
// starts in each mode, the answer, map, share, save and stored, and leaving it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "Items/Alerts/Alert_Yes.hpp"
#include "Items/Navibutton_Neu.hpp"
#include "Main.hpp"
#include "MyGraphics/MyPosition_buttonbar_oben.hpp"
#include "MyGraphics/MyPosition_buttonbar_unten.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Overlays/Status_Screen.hpp"
#include "Screens/Position_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "VO/PositionVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "eigeneKlasse/Settings.hpp"
#include "myFields/MyTextfield.hpp"
#include "support/AppHarness.hpp"
#include "support/TimeZone.hpp"
#include "support/TreeHelpers.hpp"

namespace {

// A lookup answer cut down to the status and one address. The screen breaks the address at its
// commas and keeps the blank that follows each, which is why the later lines of kAddress begin
// with a space.
const char* kAnswer =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><GeocodeResponse><status>OK</status><result>"
    "<formatted_address>12 Harbour Row, Lowtown, USA</formatted_address></result></GeocodeResponse>";
const char* kAddress = "12 Harbour Row\n Lowtown\n USA";

// zone stands before app so that UTC already applies when the app starts, and the expected times
// do not depend on the machine. screen shares ownership, so a test can still read the positions of
// a screen that has been left.
struct PositionScreen : ::testing::Test {
    support::ScopedTimeZone zone{"UTC"};  // the build moment 2016-03-05 07:04:09 UTC
    support::AppHarness app;
    std::shared_ptr<Position_Screen> screen;

    void SetUp() override {
        app.store(rt::Value(rt::Value::Object{{"startcounter", 1}}));
        app.boot();
        app.fakes.images.deliver();
        // Lets the start of the app run out, so that a test begins with no start-up animation or
        // timer under way.
        app.time.advance(3100);
    }

    // The mode and the fix flag have to be set before the switch, because the screen chooses its
    // texts while it is built. The cast gives null when another screen is current, which ends the
    // helper with a failure.
    void open(const std::string& mode, bool fix) {
        AppVars::mode = mode;
        AppVars::gpsstatus = fix;
        Main::ms->switchTo(ScreenKey::Position_Screen);
        screen = std::dynamic_pointer_cast<Position_Screen>(Main::ms->currentScreen());
        ASSERT_TRUE(screen);
    }
    // Opened in "web" mode, slid in, with the lookup answered.
    void openAnswered(double accuracy = 5) {
        // Set before the lookup goes out, since the accuracy shown is the one of the looked-up
        // fix.
        AppVars::letztacc = accuracy;
        open("web", false);
        // Past the one second that "web" mode waits, so there is a request to answer.
        app.time.advance(1100);
        ASSERT_TRUE(app.fakes.web.answerLast(kAnswer));
        // One frame, in which the screen takes up the answer.
        app.time.advance(16);
        ASSERT_TRUE(screen->adressegefunden);
    }
    // Counts the requests since the start of the test, across all screens opened in it.
    std::size_t lookups() const { return app.fakes.web.requests.size(); }
    // The buttons of a bar carry the name of the event they send, so the event name also finds the
    // button.
    void press(const MyButtonbar& bar, const char* event) {
        auto b = support::findByName(bar, event);
        ASSERT_TRUE(b && support::click(app.time.stage, *b)) << event;
    }
    std::string lastView() const { return app.fakes.analytics.screenViews.back(); }
    std::string view(ScreenKey k) const { return AppVars::Application_name + " " + k.str(); }
    // Searches the whole main screen, as the dialog need not be a child of the position screen.
    // The last one found is taken; null when there is none.
    std::shared_ptr<Alert_Yes> dialog() {
        auto all = support::findAll<Alert_Yes>(*Main::ms);
        return all.empty() ? nullptr : all.back();
    }
    void answerDialog(const std::string& label) {
        // Waits until the dialog has come in before pressing, and below until it has gone and its
        // answer has been carried out.
        app.time.advance(600);
        for (auto& b : support::findAll<Navibutton_Neu>(*dialog())) {
            if (b->text() == label) {
                ASSERT_TRUE(support::click(app.time.stage, *b));
            }
        }
        app.time.advance(600);
    }
};

TEST_F(PositionScreen, TextsOfTheMomentItWasOpened) {
    // Southern and western values keep their sign, and the screen rounds to four decimals:
    // -33.86786 is shown as -33.8679.
    AppVars::letztlat = -33.86786;
    AppVars::letztlon = -151.20732;
    struct Case {
        const char* mode;
        bool fix;
        const char* coordinates;
    } cases[] = {
        {"mobile", true, "lat: -33.8679    lon: -151.2073"},
        {"mobile", false, "Please check your gps."},
        {"web", false, "lat: -33.8679    lon: -151.2073"},
    };
    for (const auto& c : cases) {
        // Every case moves the clock by 5.6 s, and so does the set-up before the first, so the
        // date is put back to the same moment each time.
        app.time.setDate({support::VirtualTime::kDefaultDateMs});
        open(c.mode, c.fix);
        EXPECT_EQ(Main::ms->status_Screen->title()->text(), "Position");
        app.time.advance(600);
        EXPECT_EQ(screen->datetf->text(), "05.03.2016");
        EXPECT_EQ(screen->timetf->text(), "position at 07:04:09");
        EXPECT_EQ(screen->adressetf->text(), "waiting for GPS");
        EXPECT_EQ(screen->accutf->text(), "");
        EXPECT_EQ(screen->coordtf->text(), c.coordinates) << c.mode << c.fix;
        app.time.advance(5000);
        EXPECT_EQ(screen->timetf->text(), "position at 07:04:09");  // the moment stays
    }
}

TEST_F(PositionScreen, MobileLooksUpAtTheFirstFrameWithAFixAndShowsThatFix) {
    open("mobile", false);
    app.time.advance(2000);
    EXPECT_EQ(lookups(), 0u);
    EXPECT_FALSE(screen->adressegefunden);

    AppVars::gpsstatus = true;  // the first fix
    // Changed after the screen was opened: the accuracy has to come from the fix that starts the
    // lookup, not from the opening.
    AppVars::letztacc = 4.5;
    app.time.advance(16);
    ASSERT_EQ(lookups(), 1u);
    // No position was set in this test, so these are the coordinates AppVars starts with. The
    // request carries six decimals, the screen four.
    EXPECT_EQ(app.fakes.web.requests[0]->query("latlng"), "40.706751,-74.010101");
    app.time.advance(1000);
    EXPECT_EQ(lookups(), 1u);  // once per visit
    ASSERT_TRUE(app.fakes.web.answerLast(kAnswer));
    app.time.advance(16);
    EXPECT_EQ(screen->adressetf->text(), kAddress);
    EXPECT_EQ(screen->accutf->text(), "(accuracy: 5 meter)");
    // "Please check your gps." under a found address would no longer be true.
    EXPECT_EQ(screen->coordtf->text(), "lat: 40.7068    lon: -74.0101");
}

// Save and stored cannot act before the address: the status bar says what the screen
// waits for, and a failed lookup replaces "waiting for GPS" with its reason.
TEST_F(PositionScreen, PressesThatCannotActSayWhy) {
    struct Case {
        const char* what;
        bool fix;
        bool offline;  // the lookup fails
        const char* status;
        const char* address;
    } cases[] = {
        {"no fix yet", false, false, "Please check your gps.", "waiting for GPS"},
        {"lookup running", true, false, "requesting Position", "waiting for GPS"},
        {"offline", true, true, "Please check internet", "Please check internet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty list makes a wrongly accepted save visible, and it is also the state in which
        // stored would otherwise open its dialog.
        AppVars::positionarr.clear();
        open("mobile", c.fix);
        // In "mobile" mode a case with a fix has its lookup running by now, which is what
        // failLast() needs in the offline case.
        app.time.advance(600);
        if (c.offline) {
            ASSERT_TRUE(app.fakes.web.failLast("offline"));
            app.time.advance(16);
        }
        for (const char* e : {EventName::save_Click, EventName::stored_Click}) {
            // Puts a neutral title back before each press. Otherwise the second button would pass
            // on the text left by the first.
            Main::ms->status_Screen->set_Status(Lang::position);
            press(*screen->barUnten, e);
            EXPECT_EQ(Main::ms->status_Screen->title()->text(), c.status) << e;
        }
        EXPECT_EQ(screen->adressetf->text(), c.address);
        EXPECT_FALSE(screen->leaving());
        EXPECT_FALSE(dialog());
        EXPECT_TRUE(AppVars::positionarr.empty());
    }
}

TEST_F(PositionScreen, WebLooksUpOneSecondAfterTheBuild) {
    open("web", false);
    // 990 ms is just short of the second and 1010 ms just past it. The further 3 s show that the
    // lookup is not repeated.
    app.time.advance(990);
    EXPECT_EQ(lookups(), 0u);
    app.time.advance(20);
    EXPECT_EQ(lookups(), 1u);
    app.time.advance(3000);
    EXPECT_EQ(lookups(), 1u);
}

TEST_F(PositionScreen, AScreenLeftBeforeItsLookupNeverMakesOne) {
    for (const char* mode : {"mobile", "web"}) {
        open(mode, false);
        // Too early for either mode: "mobile" has no fix yet and "web" still has 800 ms to wait.
        app.time.advance(200);
        Main::ms->switchTo(ScreenKey::Taximeter_Screen);
        // Offers the left screen its trigger, and the 3 s below also pass the "web" delay. A frame
        // listener or timer that survived the switch would show up as a request.
        AppVars::gpsstatus = true;
        app.time.advance(3000);
        EXPECT_EQ(lookups(), 0u) << mode;
    }
}

TEST_F(PositionScreen, AccuracyInWholeMetresHalvesUp) {
    struct Case {
        // 4.5 and 12.5 have to become 5 and 13. Rounding halves to the even number, as printf
        // does, would give 4 and 12.
        double metres;
        const char* text;
    } cases[] = {{4.5, "(accuracy: 5 meter)"},
                 {4.49, "(accuracy: 4 meter)"},
                 {0, "(accuracy: 0 meter)"},
                 {12.5, "(accuracy: 13 meter)"}};
    for (const auto& c : cases) {
        openAnswered(c.metres);
        EXPECT_EQ(screen->accutf->text(), c.text);
        EXPECT_EQ(screen->accu_string, c.text);
    }
}

TEST_F(PositionScreen, MapAndShareBeforeTheAnswerUseTheCarsPosition) {
    open("web", false);
    const std::string link = Formats::mapLink(40.706751, -74.010101);
    EXPECT_EQ(link, Settings::mapsBase() + "/maps?q=40.706751,-74.010101");
    press(*screen->barOben, EventName::Maps_Click);
    press(*screen->barOben, EventName::Share_Click);  // before the answer
    // One entry, although two buttons were pressed: sharing must not open the map.
    EXPECT_EQ(app.fakes.urls.opened, (std::vector<std::string>{link}));
    ASSERT_EQ(app.fakes.share.shares.size(), 1u);
    EXPECT_EQ(app.fakes.share.shares[0].first, "waiting for GPS");
    // rfind from position 0 is a test for the beginning of the text. What follows the link is left
    // open.
    EXPECT_EQ(app.fakes.share.shares[0].second.rfind("waiting for GPS\n\n" + link + "\n\n", 0), 0u);
    EXPECT_EQ(Main::ms->currentScreen(), screen);
    EXPECT_FALSE(screen->leaving());
}

// The car drives on between the lookup and the answer and after it: the address, its
// coordinates and accuracy, the map, the share and the stored position stay with the
// fix the address was looked up for.
TEST_F(PositionScreen, AddressMapShareAndSaveBelongToTheLookedUpFix) {
    AppVars::letztlat = 52.52;
    AppVars::letztlon = 13.405;
    AppVars::letztacc = 4.5;
    open("web", false);
    // The lookup goes out at one second, with the values set above. Everything changed from here
    // on must not reach the screen.
    app.time.advance(1100);
    AppVars::letztlat = 52.53;  // about 1 km on before the answer
    AppVars::letztacc = 30;
    ASSERT_TRUE(app.fakes.web.answerLast(kAnswer));
    app.time.advance(16);
    AppVars::letztlon = 13.5;  // and further on after it

    // Built from the position before the drive, so a map or share that read AppVars at the press
    // would give a different link.
    const std::string link = Formats::mapLink(52.52, 13.405);
    EXPECT_EQ(screen->coordtf->text(), "lat: 52.5200    lon: 13.4050");
    EXPECT_EQ(screen->accutf->text(), "(accuracy: 5 meter)");
    press(*screen->barOben, EventName::Maps_Click);
    press(*screen->barOben, EventName::Share_Click);
    EXPECT_EQ(app.fakes.urls.opened, (std::vector<std::string>{link}));
    ASSERT_EQ(app.fakes.share.shares.size(), 1u);
    EXPECT_EQ(app.fakes.share.shares[0].second.rfind(std::string(kAddress) + "\n\n" + link + "\n\n", 0), 0u);

    press(*screen->barUnten, EventName::save_Click);
    ASSERT_EQ(AppVars::positionarr.size(), 1u);
    EXPECT_EQ(AppVars::positionarr[0]->letztlat(), 52.52);
    EXPECT_EQ(AppVars::positionarr[0]->letztlon(), 13.405);
    EXPECT_EQ(AppVars::positionarr[0]->genauigkeit(), "(accuracy: 5 meter)");
}

TEST_F(PositionScreen, SaveStoresThePositionFirstAndShowsTheList) {
    // An empty position is there already, so the order can be checked: the new one has to be at
    // index 0 and not at the end.
    AppVars::positionarr = {std::make_shared<PositionVO>()};
    AppVars::letztlat = 52.52;
    AppVars::letztlon = 13.405;
    openAnswered(4.5);
    press(*screen->barUnten, EventName::save_Click);
    // Comes while the screen is on its way out. Without a guard there would be three entries.
    press(*screen->barUnten, EventName::save_Click);  // a second tap stores nothing more
    ASSERT_EQ(AppVars::positionarr.size(), 2u);
    const PositionVO& p = *AppVars::positionarr[0];
    EXPECT_EQ(p.adresse(), kAddress);
    EXPECT_EQ(p.genauigkeit(), "(accuracy: 5 meter)");
    EXPECT_EQ(p.letztlat(), 52.52);
    EXPECT_EQ(p.letztlon(), 13.405);
    // No time passes between the press and this line, so the two dates are equal to the
    // millisecond.
    EXPECT_EQ(p.date(), rt::dateSource().now());
    const rt::Value record = app.stored();
    const rt::Value* stored = record.find("positionarr");
    ASSERT_TRUE(stored);
    // Saved at once with both entries, before the list screen appears.
    EXPECT_EQ(stored->asArray().size(), 2u);
    app.time.advance(600);
    EXPECT_EQ(lastView(), view(ScreenKey::SavedPositions_Screen));
}

TEST_F(PositionScreen, StoredWithNoneYetOffersToStoreThisOne) {
    struct Case {
        const char* what;
        bool stored;         // positions exist already
        const char* answer;  // dialog answer; nullptr: no dialog
        std::size_t count;
        bool toList;
    } cases[] = {
        {"none stored, yes", false, "yes", 1, true},
        {"none stored, no", false, "no", 0, false},
        {"some stored: the list at once", true, nullptr, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppVars::positionarr.clear();
        // Has no address, which sets it apart from a position stored through the dialog.
        if (c.stored) AppVars::positionarr.push_back(std::make_shared<PositionVO>());
        openAnswered();
        press(*screen->barUnten, EventName::stored_Click);
        if (c.answer) {
            ASSERT_TRUE(dialog());
            EXPECT_EQ(dialog()->header, "Info");
            EXPECT_EQ(dialog()->message, Lang::no_stored_positions);
            answerDialog(c.answer);
        } else {
            EXPECT_FALSE(dialog());
        }
        app.time.advance(600);
        EXPECT_EQ(AppVars::positionarr.size(), c.count);
        // Compares two truths, so the "no" case also proves that the list is not shown.
        EXPECT_EQ(lastView() == view(ScreenKey::SavedPositions_Screen), c.toList);
        if (c.toList && !c.stored) {
            EXPECT_EQ(AppVars::positionarr[0]->adresse(), kAddress);
        }
    }
}

TEST_F(PositionScreen, BackSlidesEveryGroupOutThenShowsTheMeter) {
    open("web", false);
    app.time.advance(600);
    press(*screen->barUnten, EventName::Back_Click);
    // The slide takes half a second: at 490 ms the screen is still current, at 510 ms the meter
    // has taken its place. Switching earlier would cut the movement off.
    app.time.advance(490);
    EXPECT_EQ(Main::ms->currentScreen(), screen);
    app.time.advance(20);
    EXPECT_EQ(lastView(), view(ScreenKey::Taximeter_Screen));
    // End positions outside a stage of 480 by 800: the upper parts have gone above the top, the
    // lower parts to the bottom edge or beyond it, and the middle a full width to the left.
    EXPECT_DOUBLE_EQ(screen->topGroup->y(), -200);
    EXPECT_DOUBLE_EQ(screen->bottomGroup->y(), 800);
    EXPECT_DOUBLE_EQ(screen->middleGroup->x(), -480);  // out the other side
    EXPECT_DOUBLE_EQ(screen->barUnten->y(), 850);
    EXPECT_DOUBLE_EQ(screen->barOben->y(), -50);
}

}  // namespace
