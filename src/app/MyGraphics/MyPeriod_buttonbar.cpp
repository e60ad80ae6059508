/*
 * Offers the four periods as buttons and maps a PeriodKind to its button and its event. The
 * entries below, kKinds and eventOf must agree, since show finds a button by its kind's index in
 * kKinds.
 */
#include "MyGraphics/MyPeriod_buttonbar.hpp"

#include "MyGraphics/MyTextButton.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "myFields/MyTextfield.hpp"

MyPeriod_buttonbar::MyPeriod_buttonbar(double y)
    : MyButtonbar(Size::Quarter, y,
                  {{Lang::period_today, EventName::Today_Click},
                   {Lang::period_week, EventName::Week_Click},
                   {Lang::period_month, EventName::Month_Click},
                   {Lang::period_all, EventName::All_Click}}) {
    set_label_size(25);
}

// Recolours all four, so the earlier choice turns white again: for Week, button 1 becomes yellow
// and 0, 2 and 3 white.
void MyPeriod_buttonbar::show(PeriodKind chosen) {
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        button(i)->set_text_color(kKinds[i] == chosen ? AppVars::yellow : AppVars::white);
}

const char* MyPeriod_buttonbar::eventOf(PeriodKind kind) {
    switch (kind) {
    case PeriodKind::Today:
        return EventName::Today_Click;
    case PeriodKind::Week:
        return EventName::Week_Click;
    case PeriodKind::Month:
        return EventName::Month_Click;
    case PeriodKind::All:
        // Leaves the switch for the return below it.
        break;
    }
    return EventName::All_Click;
}
