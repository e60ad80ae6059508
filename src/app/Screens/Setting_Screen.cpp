/*
 * Lays out a column of buttons for a stage 480 wide and turns each press into a screen change, a
 * dialog or a call to the sharing code. build() creates the items, keeps their click listeners in
 * subs and registers a slide for each. The six menu buttons pass their place to choose(), while
 * the business button, the bell and the back button have handlers of their own. With no stored
 * routes or positions, the matching entry opens a dialog in place of its list.
 */
#include "Screens/Setting_Screen.hpp"

#include "Items/Alerts/Alert_Noti.hpp"
#include "Items/Alerts/Alert_Yes.hpp"
#include "Items/Alerts/NoStoredRoutes.hpp"
#include "Items/Notipic.hpp"
#include "Main.hpp"
#include "MyGraphics/MyLargeButton.hpp"
#include "MyGraphics/MyMediumButton.hpp"
#include "MyGraphics/PlacedButton.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Settings.hpp"
#include "eigeneKlasse/Sharing.hpp"
#include "myFields/MyTextfield.hpp"

Setting_Screen::Setting_Screen()
    : BaseScreen({ScreenKey::Taximeter_Screen, ScreenKey::SavedPositions_Screen, ScreenKey::Driver_Screen,
                  ScreenKey::Units_Screen, ScreenKey::Position_Screen, ScreenKey::SavedRoutes_Screen,
                  ScreenKey::Business_Screen}) {
    // A further choice during the slide-out starts it again from where the groups are.
    restartsSlideOut = true;
}

std::string Setting_Screen::title() const { return Lang::settings; }

void Setting_Screen::build() {
    // The counts and the mark are taken now; they change only when the menu is built again.
    const std::array<std::string, kButtons> labels = {
        Lang::driver + (AppVars::routeArray.empty() ? "" : " - $"),
        Lang::routes + " - " + std::to_string(AppVars::routeArray.size()),
        Lang::positions + " - " + std::to_string(AppVars::positionarr.size()),
        Lang::units,
        Lang::recommend,
        Lang::rate,
    };
    // Tops start at 60 in steps of 90: index 0 lies at 60, index 5 at 510. The business button
    // continues the column at 60 + 90 * 6 = 600, before the back button at 680.
    for (std::size_t i = 0; i < kButtons; ++i) {
        auto b = placedButton<MyMediumButton>(labels[i], (480 - MyMediumButton::kWidth) / 2,
                                              60 + 90 * static_cast<double>(i));
        // Names count from 1, like the places in choose(): index 2 is named "3" and leads to the
        // positions.
        b->setName(std::to_string(i + 1));
        addChild(b);
        // The index is captured by value, because the handler runs long after the loop variable is
        // gone.
        subs += b->addEventListener(rt::ev::Click, [this, i](rt::Event&) { choose(i + 1); });
        buttons[i] = b;
    }

    // The business that issues the receipts, below the menu's six.
    businessButton = placedButton<MyMediumButton>(Lang::business_details, (480 - MyMediumButton::kWidth) / 2,
                                                  60 + 90 * static_cast<double>(kButtons));
    businessButton->setName(std::to_string(kButtons + 1));
    addChild(businessButton);
    subs +=
        businessButton->addEventListener(rt::ev::Click, [this](rt::Event&) { leaveTo(ScreenKey::Business_Screen); });

    bell = std::make_shared<Notipic>();
    bell->setScale(0.3);
    bell->setPosition(390, 550);
    addChild(bell);
    subs += bell->addEventListener(rt::ev::Click, [this](rt::Event&) { openNotificationSettings(); });

    // Turned a quarter turn clockwise, it reads downwards along the left edge.
    versionLine = std::make_shared<MyTextfield>();
    versionLine->setText("Version: " + AppVars::versionnummer);
    versionLine->set_fontsize(20);
    versionLine->setFieldWidth(400);
    versionLine->setRotation(90);
    versionLine->setPosition(30, 60);
    addChild(versionLine);

    backButton = placedButton<MyLargeButton>(Lang::appname, 0, 680);
    addChild(backButton);
    subs += backButton->addEventListener(rt::ev::Click, [this](rt::Event&) { leaveTo(ScreenKey::Taximeter_Screen); });

    // Places 1, 3 and 5 get the target 480 and places 2, 4 and 6 get -240, so neighbouring buttons
    // move to opposite sides.
    for (std::size_t i = 0; i < kButtons; i += 2) addSlide(buttons[i], Axis::X, 480);
    addSlide(bell, Axis::X, 480);
    for (std::size_t i = 1; i < kButtons; i += 2) addSlide(buttons[i], Axis::X, -240);
    addSlide(businessButton, Axis::X, 480);
    addSlide(versionLine, Axis::X, -240);
    addSlide(backButton, Axis::Y, 850);
}

// The cases follow the order of the labels in build(); moving a label there without its case here
// would open the wrong screen.
void Setting_Screen::choose(std::size_t place) {
    switch (place) {
    case 1:
        leaveTo(ScreenKey::Driver_Screen);
        break;
    case 2:
        // The array is read at the press, not when the label was made, so the choice follows the
        // present contents even if the count shown is older.
        if (AppVars::routeArray.empty())
            NoStoredRoutes::ask();
        else
            leaveTo(ScreenKey::SavedRoutes_Screen);
        break;
    case 3:
        if (AppVars::positionarr.empty())
            askForFirstPosition();
        else
            leaveTo(ScreenKey::SavedPositions_Screen);
        break;
    case 4:
        leaveTo(ScreenKey::Units_Screen);
        break;
    case 5:
        recommend();
        break;
    case 6:
        rate();
        break;
    default:
        break;
    }
}

void Setting_Screen::askForFirstPosition() {
    auto dialog = std::make_shared<Alert_Yes>();
    dialog->header = "Info";
    dialog->message = Lang::no_stored_positions;
    // Only a yes leads on to the position screen; no other answer is handled here.
    subs += dialog->addEventListener(EventName::YES_Click, [this](rt::Event&) { leaveTo(ScreenKey::Position_Screen); });
    Main::ms->addChild(dialog);
}

void Setting_Screen::recommend() {
    Sharing::share(Lang::appname, "Download on AppStore:\n" + Settings::downloadPage());
}

void Setting_Screen::rate() { Sharing::open(AppVars::app_Url); }

// The reminder settings dialog over everything; the menu stays as it is.
void Setting_Screen::openNotificationSettings() { Main::ms->addChild(std::make_shared<Alert_Noti>()); }
