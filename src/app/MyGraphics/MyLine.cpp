#include "MyGraphics/MyLine.hpp"

void MyLine::attachedToStage() {
    if (drawn_) return;
    drawn_ = true;
    line({0, 0}, {static_cast<double>(to_x), static_cast<double>(to_y)}, thickness, color_line);
}
