/*
 * Configures MyButtonbar with two medium buttons at kBottom.
 */
#include "MyGraphics/MySavedRoutes_buttonbar.hpp"

#include "MyGraphics/MyTextButton.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"

MySavedRoutes_buttonbar::MySavedRoutes_buttonbar()
    : MyButtonbar(Size::Medium, kBottom,
                  {{Lang::appname, EventName::Back_Click}, {Lang::delete_all, EventName::Delete_all_Click}}) {
    // Index 1 is the second entry above, the one that deletes all.
    button(1)->set_text_color(AppVars::red);
}
