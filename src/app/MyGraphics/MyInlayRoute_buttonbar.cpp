/*
 * Configures MyButtonbar with two medium buttons at 0 and marks the deleting one.
 */
#include "MyGraphics/MyInlayRoute_buttonbar.hpp"

#include "MyGraphics/MyTextButton.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"

MyInlayRoute_buttonbar::MyInlayRoute_buttonbar()
    : MyButtonbar(Size::Medium, 0,
                  {{Lang::delete_it, EventName::delete_Click}, {Lang::details, EventName::Details_Click}}) {
    // Index 0 is the first entry above; reordering the entries would redden another button.
    button(0)->set_text_color(AppVars::red);
}
