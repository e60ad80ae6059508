#pragma once
// A decoded picture held as a QImage, with a few tinted copies kept for redraws.
#include <QImage>

#include <list>
#include <string>

#include "runtime/Graphics.hpp"

// The colour map a chain of tints makes of a colour channel x: k * x + m (x and m in 0..255).
struct TintMap {
    double k = 1;
    double m[3] = {0, 0, 0};
    bool identity() const { return k >= 1; }
    // Applies one more tint beneath this one (the child's tint runs first).
    TintMap then(const rt::Tint& t) const;
    rt::Color apply(rt::Color c) const;
};

class QtImage : public rt::Image {
public:
    // `width` and `height` are the natural size in canvas units; the pixels may be finer
    // (an SVG is rendered at a higher resolution than its own size).
    QtImage(QImage pixels, double width, double height, std::string source);

    double width() const override { return w_; }
    double height() const override { return h_; }
    std::string source() const override { return source_; }
    const QImage& pixels() const { return pixels_; }

    // The pixels with `tint` applied; a copy per tint is kept for the next frames.
    const QImage& tinted(const TintMap& tint) const;

private:
    struct Cached {
        int key[4];
        QImage image;
    };
    static constexpr std::size_t kCacheSize = 4;
    QImage pixels_;
    double w_, h_;
    std::string source_;
    mutable std::list<Cached> cache_;  // most recently used first
};
