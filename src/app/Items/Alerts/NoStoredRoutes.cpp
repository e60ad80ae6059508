#include "Items/Alerts/NoStoredRoutes.hpp"

#include "Items/Alerts/Alert_Yes.hpp"
#include "Main.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Sprache/Lang.hpp"

void NoStoredRoutes::ask() {
    auto dialog = std::make_shared<Alert_Yes>();
    dialog->header = "Info";
    dialog->message = Lang::no_stored_routes;
    // The asking screen may be gone by the answer; the switch does not need it.
    dialog->addEventListener(EventName::YES_Click, [](rt::Event&) {
        if (Main::ms) Main::ms->switchTo(ScreenKey::Taximeter_Screen);
    });
    Main::ms->addChild(dialog);
}
