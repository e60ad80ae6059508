/*
 * Draws on the first attachment, not in the constructor, so that owners can still set the public
 * fields before.
 */
#include "MyGraphics/MyLine.hpp"

void MyLine::attachedToStage() {
    // Attached again, the shape would otherwise get a second line.
    if (drawn_) return;
    drawn_ = true;
    line({0, 0}, {static_cast<double>(to_x), static_cast<double>(to_y)}, thickness, color_line);
}

std::shared_ptr<MyLine> MyLine::across(double y, rt::Color color) {
    auto l = std::make_shared<MyLine>();
    l->color_line = color;
    l->setY(y);
    return l;
}
