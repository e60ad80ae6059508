#pragma once
// Leaf display objects: pictures, lines and filled rectangles.
#include <memory>
#include <string>
#include <vector>

#include "DisplayObject.hpp"

namespace rt {

// A decoded picture. The backend subclasses it with its own pixel store.
class Image {
public:
    virtual ~Image() = default;
    virtual double width() const = 0;  // natural size in canvas units
    virtual double height() const = 0;
    virtual std::string source() const { return {}; }  // where it came from, for dumps
};

// Shows an Image at its natural size (or at `setSize`), origin at the top-left corner.
class Picture : public DisplayObject {
public:
    Picture() = default;
    explicit Picture(std::shared_ptr<const Image> img) : image_(std::move(img)) {}
    void setImage(std::shared_ptr<const Image> img);
    const std::shared_ptr<const Image>& image() const { return image_; }
    // Size the picture is drawn at in its own coordinates; default the image's own.
    void setSize(double w, double h);
    // Where the image's top-left sits in local coordinates (e.g. -w/2,-h/2 to centre it).
    void setOffset(double ox, double oy);

    Rect localBounds() const override;
    void draw(Canvas& canvas) const override;
    bool hitsLocal(Point p) const override { return localBounds().contains(p); }
    const char* kind() const override { return "Picture"; }

private:
    std::shared_ptr<const Image> image_;
    double w_ = -1, h_ = -1, ox_ = 0, oy_ = 0;
};

// Vector content: filled rectangles and lines, drawn in the order added.
class Shape : public DisplayObject {
public:
    void fillRect(Rect r, Color c, double alpha = 1);
    void strokeRect(Rect r, double thickness, Color c, double alpha = 1);
    void line(Point from, Point to, double thickness, Color c, double alpha = 1);
    void clear();

    Rect localBounds() const override;
    void draw(Canvas& canvas) const override;
    // Filled rectangles take presses; lines and outlines do not.
    bool hitsLocal(Point p) const override;
    const char* kind() const override { return "Shape"; }

private:
    struct Op {
        enum Kind { Fill, Stroke, Line } kind;
        Rect r;
        Point a, b;
        double thickness;
        Color color;
        double alpha;
    };
    std::vector<Op> ops_;
};

}  // namespace rt
