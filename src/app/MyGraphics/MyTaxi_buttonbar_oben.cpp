#include "MyGraphics/MyTaxi_buttonbar_oben.hpp"

#include "Sprache/Lang.hpp"

MyTaxi_buttonbar_oben::MyTaxi_buttonbar_oben()
    : MyButtonbar(Size::Small, kTop,
                  {{Lang::position, "on_Positon_Click"}, {Lang::speed, "on_Speed_Click"}, {Lang::limit, "on_Limit_Click"}}),
      speed_btn(button(1)),
      limit_btn(button(2)) {}
