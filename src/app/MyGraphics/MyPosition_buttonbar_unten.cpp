/*
 * Configures MyButtonbar with three small buttons at kBottom, then sets the label size and marks
 * one button.
 */
#include "MyGraphics/MyPosition_buttonbar_unten.hpp"

#include "MyGraphics/MyTextButton.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"

MyPosition_buttonbar_unten::MyPosition_buttonbar_unten()
    : MyButtonbar(Size::Small, kBottom,
                  {{Lang::appname, EventName::Back_Click},
                   {Lang::stored, EventName::stored_Click},
                   {Lang::save, EventName::save_Click}}) {
    set_label_size(25);
    // Index 2 is save, the third entry above.
    button(2)->set_text_color(AppVars::red);
}
