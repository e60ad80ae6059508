/*
 * Configures MyButtonbar with three small buttons at kTop.
 */
#include "MyGraphics/MyTaxi_buttonbar_oben.hpp"

#include "Sprache/Lang.hpp"

// The base is built before the members, so its buttons exist when the two handles are taken.
MyTaxi_buttonbar_oben::MyTaxi_buttonbar_oben()
    : MyButtonbar(Size::Small, kTop,
                  {{Lang::position, EventName::Positon_Click},
                   {Lang::speed, EventName::Speed_Click},
                   {Lang::limit, EventName::Limit_Click}}),
      speed_btn(button(1)),
      limit_btn(button(2)) {}
