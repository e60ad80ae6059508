/*
 * Runs two independent pairs of buttons over AppVars::notification_route and
 * AppVars::notification_intervall. Presses and the replay of the stored values on opening go
 * through the same choose() and chooseReminder(), so one path sets both the value and its mark.
 * These write straight into AppVars; only onOK() calls speicherSO() and then closes the dialog.
 */
#include "Items/Alerts/Alert_Noti.hpp"

#include "Items/Navibutton_Neu.hpp"
#include "MyGraphics/Tweening.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"

Alert_Noti::Alert_Noti() { header = "NOTIFICATION"; }

void Alert_Noti::buildButtons() {
    const auto choice = [this](const std::string& label, double scale, double cx, double cy, auto onPress) {
        auto b = addButton(label, scale, cx, cy);
        // Only the mark of the current choice may tint these buttons.
        b->removeRollover();
        // Once OK has answered, the saved choice stands while the dialog slides out.
        buttonSubs += b->addEventListener(rt::ev::Click, [this, onPress](rt::Event&) {
            if (!answered()) onPress();
        });
        return b;
    };
    positions_ = choice(Lang::positions, 0.5, 120, 300, [this] { choose(false); });
    routes_ = choice(Lang::routes, 0.5, 360, 300, [this] { choose(true); });
    on_ = choice(Lang::on, 0.7, 240, 400, [this] { chooseReminder(true); });
    off_ = choice(Lang::off, 0.7, 240, 500, [this] { chooseReminder(false); });

    auto ok = addButton(Lang::ok, 1, 240, 650);
    buttonSubs += ok->addEventListener(rt::ev::Click, [this](rt::Event&) { onOK(); });
    setDefaultButton(ok);
}

void Alert_Noti::attachedToStage() {
    // The base has to go first: choose() below tints buttons that must exist by then.
    Alert_Base::attachedToStage();
    // A later attachment keeps the present marks instead of replaying the values.
    if (opened_) return;
    opened_ = true;
    // The stored values, marked as if pressed; an interval of any other value marks neither.
    choose(AppVars::notification_route);
    if (AppVars::notification_intervall == "weekly")
        chooseReminder(true);
    else if (AppVars::notification_intervall == "off")
        chooseReminder(false);
}

void Alert_Noti::choose(bool route) {
    AppVars::notification_route = route;
    route ? mark(routes_, positions_, AppVars::green) : mark(positions_, routes_, AppVars::green);
}

void Alert_Noti::chooseReminder(bool on) {
    // attachedToStage() compares against these same two words; if they change here alone, the
    // stored choice opens unmarked.
    AppVars::notification_intervall = on ? "weekly" : "off";
    on ? mark(on_, off_, AppVars::green) : mark(off_, on_, AppVars::red);
}

void Alert_Noti::mark(const std::shared_ptr<Navibutton_Neu>& chosen, const std::shared_ptr<Navibutton_Neu>& other,
                      rt::Color colour) {
    rt::TweenVars clear;
    // Keeps the colour the button has now and takes only the amount to 0, so the mark fades out
    // without shifting to another colour.
    clear.tint = rt::Tint{other->bg->tint().color, 0};
    appTweens().to(other->bg, kMarkSeconds, clear);
    rt::TweenVars marked;
    marked.tint = rt::Tint{colour, kMarkAmount};
    appTweens().to(chosen->bg, kMarkSeconds, marked);
}

void Alert_Noti::onOK() {
    if (answered()) return;
    AppVars::speicherSO();
    answer(EventName::OK_Click);
}
