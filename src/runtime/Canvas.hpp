#pragma once
// What the display tree draws on. The Qt backend implements it with QPainter;
// tests may record the calls.
#include <memory>
#include <string>

#include "Geometry.hpp"

namespace rt {

class Image;
struct TextFormat;
struct TextLayout;

class Canvas {
public:
    virtual ~Canvas() = default;
    // State stack: transform, opacity, tint and clip are saved and restored together.
    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void transform(const Matrix& m) = 0;  // post-multiplies the current transform
    virtual void multiplyOpacity(double a) = 0;
    virtual void applyTint(const Tint& t) = 0;  // combined with the tints above
    virtual void clipRect(const Rect& r) = 0;   // intersected with the current clip
    // Whether drawing inside `r` (current space) may show at all: a canvas that repaints
    // a part of the window says no for what lies beside that part.
    virtual bool shows(const Rect& r) const {
        (void)r;
        return true;
    }

    virtual void fillRect(const Rect& r, Color c, double alpha) = 0;
    virtual void line(Point a, Point b, double thickness, Color c, double alpha) = 0;
    virtual void strokeRect(const Rect& r, double thickness, Color c, double alpha) = 0;
    // Draws the image stretched into `dest`.
    virtual void image(const Image& img, const Rect& dest) = 0;
    // Draws laid-out text with its top-left at (0, 0) of the current space.
    virtual void text(const TextLayout& layout, const TextFormat& fmt) = 0;
};

}  // namespace rt
