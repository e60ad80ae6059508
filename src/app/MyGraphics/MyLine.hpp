#pragma once
// A straight line from the origin to (to_x, to_y). It is drawn once, when it is first
// put on screen, with the values it holds then; later changes are not drawn.
#include <memory>

#include "runtime/Graphics.hpp"

class MyLine : public rt::Shape {
public:
    // A line of `color` across the whole width, at `y`.
    static std::shared_ptr<MyLine> across(double y, rt::Color color);

    int to_x = 480;
    int to_y = 0;
    int thickness = 1;
    rt::Color color_line = 0x000000;

protected:
    void attachedToStage() override;

private:
    bool drawn_ = false;
};
