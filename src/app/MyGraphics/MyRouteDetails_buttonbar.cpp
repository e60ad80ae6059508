/*
 * Configures MyButtonbar with three small buttons at kBottom.
 */
#include "MyGraphics/MyRouteDetails_buttonbar.hpp"

#include "MyGraphics/MyTextButton.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"

MyRouteDetails_buttonbar::MyRouteDetails_buttonbar()
    : MyButtonbar(Size::Small, kBottom,
                  {{Lang::back, EventName::Back_Click},
                   {Lang::trace_show, EventName::Trace_Click},
                   {Lang::receipt, EventName::repeipt_Click}}) {
    // Found by its event, not by an index, so the colour stays with the receipt if the entries are
    // reordered.
    button(EventName::repeipt_Click)->set_text_color(AppVars::green);
}
