#include "MyGraphics/MyInlay_buttonbar.hpp"

#include "MyGraphics/MyTextButton.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"

MyInlay_buttonbar::MyInlay_buttonbar()
    : MyButtonbar(Size::Small, 0,
                  {{Lang::share, EventName::Share_Click},
                   {Lang::map, EventName::Maps_Click},
                   {Lang::delete_it, EventName::delete_Click}}) {
    set_label_size(25);  // three labels side by side, as on the position screen
    button(2)->set_text_color(AppVars::red);
}
