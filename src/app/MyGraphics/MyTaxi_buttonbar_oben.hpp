#pragma once
// The taximeter's top bar: position, speed (toggles the signs), limit.
#include "MyGraphics/MyButtonbar.hpp"

class MyTaxi_buttonbar_oben : public MyButtonbar {
public:
    MyTaxi_buttonbar_oben();
    const std::shared_ptr<MyTextButton> speed_btn;
    const std::shared_ptr<MyTextButton> limit_btn;
    const std::shared_ptr<MyTextButton>& position_btn() const { return button(0); }
};
