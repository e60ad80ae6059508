#include "eigeneKlasse/Messages.hpp"

#include "eigeneKlasse/AppVars.hpp"
#include "runtime/Services.hpp"

// Seam: the exit dialog. Alert_Yes with header Lang::exit_app and message
// Lang::want_exit_app goes on top of Main::ms here, its "on_YES_Click" calling
// on_exit_yes(). Until the dialogs exist the back key shows nothing.
void Messages::exit_Screen() {}

void Messages::on_exit_yes() {
    set_notis();
    // The save is on the device when speicherSO returns, so ending right after is safe.
    AppVars::speicherSO();
    if (auto* device = rt::platform().device) device->exit();
}

// Seam: the reminder notification (schedule with id 100 or cancel). Until it exists no
// reminder is left behind.
void Messages::set_notis() {}
