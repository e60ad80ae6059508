#include "MyGraphics/MyRouteDetails_buttonbar.hpp"

#include "MyGraphics/MyTextButton.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"

MyRouteDetails_buttonbar::MyRouteDetails_buttonbar()
    : MyButtonbar(Size::Medium, kBottom, {{Lang::back, "on_Back_Click"}, {Lang::receipt, "on_repeipt_Click"}}) {
    button(1)->set_text_color(AppVars::green);
}
