/*
 * Places an image at an offset and draws it stretched to localBounds(); setters announce a change
 * before storing it.
 */
#include "Canvas.hpp"
#include "Graphics.hpp"

namespace rt {

void Picture::setImage(std::shared_ptr<const Image> img) {
    if (img == image_) return;
    aboutToChange();
    image_ = std::move(img);
}

void Picture::setSize(double w, double h) {
    if (w == w_ && h == h_) return;
    aboutToChange();
    w_ = w;
    h_ = h;
}

void Picture::setOffset(double ox, double oy) {
    if (ox == ox_ && oy == oy_) return;
    aboutToChange();
    ox_ = ox;
    oy_ = oy;
}

Rect Picture::localBounds() const {
    // A negative size takes the image's own, per axis: (-1, 50) on a 200x100 image gives 200x50.
    double w = w_ >= 0 ? w_ : (image_ ? image_->width() : 0);
    double h = h_ >= 0 ? h_ : (image_ ? image_->height() : 0);
    return {ox_, oy_, w, h};
}

void Picture::draw(Canvas& canvas) const {
    Rect b = localBounds();
    if (image_ && !b.empty()) canvas.image(*image_, b);
}

}  // namespace rt
