#include "MyGraphics/MyRouteDetails_buttonbar.hpp"

#include "MyGraphics/MyTextButton.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"

MyRouteDetails_buttonbar::MyRouteDetails_buttonbar()
    : MyButtonbar(Size::Medium, kBottom,
                  {{Lang::back, EventName::Back_Click}, {Lang::receipt, EventName::repeipt_Click}}) {
    button(1)->set_text_color(AppVars::green);
}
