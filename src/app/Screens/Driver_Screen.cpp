/*
 * Shows the driver's name, picture and the ways to other screens. build() creates the controls and
 * registers their slides; the ways out all run through leave(), which saves the name before
 * BaseScreen slides the groups away and switches. A confirmed reset takes the same way, after it
 * has put the defaults in place.
 */
#include "Screens/Driver_Screen.hpp"

#include "Items/Alerts/Alert_Yes.hpp"
#include "Main.hpp"
#include "MyGraphics/MyLargeButton.hpp"
#include "MyGraphics/MyMediumButton.hpp"
#include "MyGraphics/PlacedButton.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Bildholer.hpp"
#include "eigeneKlasse/PictureLoader.hpp"
#include "myFields/MyTextInput.hpp"
#include "myFields/MyTextfield.hpp"

// Several buttons pressed during one slide-out each set a flag, and the switches are then made in
// this order: with the taximeter and the language both pressed, the language screen comes last,
// whichever was pressed first.
Driver_Screen::Driver_Screen()
    : BaseScreen({ScreenKey::Taximeter_Screen, ScreenKey::Statistics_Screen, ScreenKey::Language_Screen}) {}

std::string Driver_Screen::title() const { return Lang::driver; }

void Driver_Screen::build() {
    nameInput = std::make_shared<MyTextInput>();
    nameInput->setFieldWidth(440);
    nameInput->setPosition(20, 70);
    nameInput->setText(AppVars::driver_name);
    addChild(nameInput);

    const struct {
        // A reference to the member itself, so that the assignment in the loop below fills
        // galleryButton and the others.
        std::shared_ptr<MyMediumButton>& button;
        std::string text;
    } buttonsInOrder[] = {
        {galleryButton, Lang::galerie},
        {resetButton, Lang::reset},
        {statisticsButton, Lang::statistics + (AppVars::routeArray.empty() ? "" : " - $")},
        {languageButton, Lang::language},
    };
    double y = 170;
    for (const auto& [button, text] : buttonsInOrder) {
        button = placedButton<MyMediumButton>(text, 10, y);
        addChild(button);
        addSlide(button, Axis::X, -480);
        y += 100;
    }
    // The listeners can be added only now, since the members are null until the loop has run.
    subs += galleryButton->addEventListener(rt::ev::Click, [](rt::Event&) { Bildholer::holeBild(); });
    subs += resetButton->addEventListener(rt::ev::Click, [this](rt::Event&) { askForReset(); });
    subs +=
        statisticsButton->addEventListener(rt::ev::Click, [this](rt::Event&) { leave(ScreenKey::Statistics_Screen); });
    subs += languageButton->addEventListener(rt::ev::Click, [this](rt::Event&) { leave(ScreenKey::Language_Screen); });

    // The holder's picture is always stretched to 480 x 800.
    imageholder = Main::ms->background_holder;
    imageholder->setPosition(290, 170);
    // The scale is the wanted size over the stretched size: a width of 120 gives 120 / 480 = 0.25.
    imageholder->setScaleX(AppVars::driver_img_width / 480);
    imageholder->setScaleY(AppVars::driver_img_heigth / 800);
    addChild(imageholder);
    addSlide(imageholder, Axis::X, 480);

    versionLine = std::make_shared<MyTextfield>();
    versionLine->setAlign(rt::Align::Center);
    versionLine->setFieldWidth(480);
    versionLine->setText(Lang::version + ": " + AppVars::versionnummer);
    versionLine->set_fontsize(20);
    versionLine->setY(620);
    addChild(versionLine);

    backButton = placedButton<MyLargeButton>(Lang::appname, 0, 680);
    addChild(backButton);
    subs += backButton->addEventListener(rt::ev::Click, [this](rt::Event&) { leave(ScreenKey::Taximeter_Screen); });

    addSlide(versionLine, Axis::Y, 800);
    addSlide(backButton, Axis::Y, 800);
    addSlide(nameInput, Axis::Y, -200);
}

// The first of the screen's ways out takes the name over as it stands (empty included)
// and saves it; the switch follows the slide-out.
void Driver_Screen::leave(ScreenKey target) {
    // Only the first press saves. Later ones during the slide-out merely add their target, so a
    // name changed in between is not taken over.
    if (!leaving()) {
        AppVars::driver_name = nameInput->text();
        AppVars::speicherSO();
    }
    leaveTo(target);
}

void Driver_Screen::askForReset() {
    auto dialog = std::make_shared<Alert_Yes>();
    dialog->header = Lang::reset;
    dialog->message = Lang::reset_driver;
    // The dialog hangs on the main display, not on this screen, but its answer is bound to the
    // screen's subscriptions: once the screen has left the display, a yes no longer reaches
    // reset().
    subs += dialog->addEventListener(EventName::YES_Click, [this](rt::Event&) { reset(); });
    Main::ms->addChild(dialog);
}

// The default name and picture; a copy in the app's storage stays until the next
// gallery choice replaces it.
void Driver_Screen::reset() {
    // leave() at the end reads the name back from this field and saves it, so the default has to
    // be in the field first.
    nameInput->setText(kDefaultName);
    AppVars::backgroundurl = AppVars::backgroundurl_alternativ;
    Main::ms->background_holder = std::make_shared<rt::Container>();  // this screen keeps showing the old one
    PictureLoader::loadIMG();
    leave(ScreenKey::Taximeter_Screen);
}
