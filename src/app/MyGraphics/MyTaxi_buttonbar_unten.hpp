#pragma once
// The taximeter's bottom bar: start/stop, reset/break, settings. The screen relabels
// the first two during a trip.
#include "MyGraphics/MyButtonbar.hpp"

class MyTaxi_buttonbar_unten : public MyButtonbar {
public:
    MyTaxi_buttonbar_unten();
    const std::shared_ptr<MyTextButton> start_btn;
    const std::shared_ptr<MyTextButton> reset_btn;
};
