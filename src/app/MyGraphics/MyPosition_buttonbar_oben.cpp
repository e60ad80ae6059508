/*
 * Configures MyButtonbar with two medium buttons at kTop, each label paired with its event.
 */
#include "MyGraphics/MyPosition_buttonbar_oben.hpp"

#include "Sprache/Lang.hpp"

MyPosition_buttonbar_oben::MyPosition_buttonbar_oben()
    : MyButtonbar(Size::Medium, kTop, {{Lang::map, EventName::Maps_Click}, {Lang::share, EventName::Share_Click}}) {}
