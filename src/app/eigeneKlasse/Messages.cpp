#include "eigeneKlasse/Messages.hpp"

#include "Items/Alerts/Alert_Yes.hpp"
#include "Main.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "runtime/Services.hpp"

// Each call puts one more dialog on top; its no only closes it.
void Messages::exit_Screen() {
    auto dialog = std::make_shared<Alert_Yes>();
    dialog->header = Lang::exit_app;
    dialog->message = Lang::want_exit_app;
    dialog->addEventListener(Alert_Yes::YES_Click, [](rt::Event&) { on_exit_yes(); });
    Main::ms->addChild(dialog);
}

void Messages::on_exit_yes() {
    set_notis();
    // The save is on the device when speicherSO returns, so ending right after is safe.
    AppVars::speicherSO();
    if (auto* device = rt::platform().device) device->exit();
}

// Seam: the reminder notification (schedule with id 100 or cancel). Until it exists no
// reminder is left behind.
void Messages::set_notis() {}
