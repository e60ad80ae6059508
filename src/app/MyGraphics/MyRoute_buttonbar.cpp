/*
 * Configures MyButtonbar with three small buttons at kBottom; the last label is put together from
 * the word and the count passed in.
 */
#include "MyGraphics/MyRoute_buttonbar.hpp"

#include "MyGraphics/MyTextButton.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "myFields/MyTextfield.hpp"

MyRoute_buttonbar::MyRoute_buttonbar(std::size_t storedRoutes)
    : MyButtonbar(Size::Small, kBottom,
                  {{Lang::back, EventName::Back_Click},
                   {Lang::receipt, EventName::Receipt_Click},
                   {Lang::routes + "-" + std::to_string(storedRoutes), EventName::Routes_Click}}) {
    button(1)->set_text_color(AppVars::green);
    // Set on this one label, so the other two keep their size.
    button(2)->label->set_fontsize(25);
}
