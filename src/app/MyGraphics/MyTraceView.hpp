#pragma once
// The path of a stored trip in a box: a line on a plain background, fitted to the box with
// north up and one scale both ways, the start marked green and the end red. A trip whose
// path cannot be shown, or only in part, says so in words under the box's top edge.
//
// Points closer to the one drawn before than kMinStep (less than a device pixel) are left
// out, so that ten hours of driving cost no more to draw than the box can show.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "runtime/DisplayObject.hpp"
#include "runtime/Services.hpp"

class MyTextfield;
namespace rt {
class Shape;
}

class MyTraceView : public rt::Container {
public:
    static constexpr double kMinStep = 1.5;  // canvas units
    static constexpr double kPadding = 12;   // between the box's edge and the path
    static constexpr double kMark = 10;      // the side of the start and end marks

    // `controls`: the height kept free at the bottom for the owner's buttons.
    MyTraceView(double width, double height, double controls = 0);

    // Shows `content`, the trace the route names; nullopt: the route names none.
    void show(const std::optional<rt::TraceContent>& content);

    // What the view says about the path; empty when it is shown whole.
    const std::string& note() const;
    std::size_t drawnPoints() const { return drawn_; }
    double width() const { return width_; }
    double height() const { return height_; }
    double controls() const { return controls_; }

private:
    void drawPath(const std::vector<rt::TracePoint>& points);

    double width_, height_, controls_;
    std::shared_ptr<rt::Shape> background_, path_;
    std::shared_ptr<MyTextfield> note_;
    std::size_t drawn_ = 0;
};
