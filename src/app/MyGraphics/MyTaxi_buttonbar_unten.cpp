/*
 * Configures MyButtonbar with three small buttons at kBottom and keeps handles to the first two,
 * taken once the base has built them.
 */
#include "MyGraphics/MyTaxi_buttonbar_unten.hpp"

#include "Sprache/Lang.hpp"

MyTaxi_buttonbar_unten::MyTaxi_buttonbar_unten()
    : MyButtonbar(Size::Small, kBottom,
                  {{Lang::start, EventName::start_Click},
                   {Lang::reset, EventName::reset_Click},
                   {Lang::settings, EventName::Setting_Click}}),
      start_btn(button(0)),
      reset_btn(button(1)) {}
