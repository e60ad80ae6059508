#include "eigeneKlasse/Messages.hpp"

#include "Items/Alerts/Alert_Yes.hpp"
#include "Main.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Sprache/Lang.hpp"
#include "VO/PositionVO.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/TripRecorder.hpp"
#include "runtime/Services.hpp"

// Each call puts one more dialog on top of everything shown; its no only closes it.
void Messages::exit_Screen() {
    auto dialog = std::make_shared<Alert_Yes>();
    dialog->header = Lang::exit_app;
    dialog->message = TripRecorder::get().running() ? Lang::trip_running_exit : Lang::want_exit_app;
    dialog->addEventListener(EventName::YES_Click, [](rt::Event&) { on_exit_yes(); });
    Main::showOnTop(dialog);
}

void Messages::on_exit_yes() {
    AppVars::listenAbwarten();  // the reminder names the newest stored route or position
    // A trip on the meter is stopped and recorded before the save.
    TripRecorder::get().finishForExit();
    set_notis();
    AppVars::speicherSO();
    AppVars::speicherSOWarten();  // on the device before the app ends
    if (auto* device = rt::platform().device) device->exit();
}

// One reminder, two seconds after the exit, naming the newest stored route or position;
// an empty list names nothing, and "off" also removes any reminder still waiting.
void Messages::set_notis() {
    rt::LocalNotifications* notes = rt::platform().notifications;
    if (!notes) return;
    try {
        if (!notes->supported()) return;
        const rt::Date at{rt::dateSource().now().ms + kReminderDelayMs};
        if (AppVars::notification_route) {
            if (!AppVars::routeArray.empty())
                notes->schedule(kReminderId, at, Lang::last_saved_route + ": ",
                                AppVars::routeArray.front()->zieladresse().value_or(""));
        } else if (!AppVars::positionarr.empty()) {
            notes->schedule(kReminderId, at, Lang::last_saved_position + ": ",
                            AppVars::positionarr.front()->adresse().value_or(""));
        }
        if (AppVars::notification_intervall == "off") notes->cancel(kReminderId);
    } catch (...) {
        // the exit goes on without a reminder
    }
}
