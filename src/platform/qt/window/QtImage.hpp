#pragma once
// A decoded picture held as a QImage, with a few tinted copies kept for redraws. An SVG
// picture is rendered when it is drawn, at the device size it is drawn at, once per size.
#include <QImage>

#include <list>
#include <memory>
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

class QSvgRenderer;

class QtImage : public rt::Image {
public:
    // SVG pictures are rendered at this multiple of their own size where no drawing size
    // is known (pixels()).
    static constexpr double kSvgOversample = 2.0;

    // `width` and `height` are the natural size in canvas units; the pixels may be finer.
    QtImage(QImage pixels, double width, double height, std::string source);
    // A valid SVG picture.
    QtImage(std::shared_ptr<QSvgRenderer> svg, double width, double height, std::string source);
    ~QtImage() override;

    double width() const override { return w_; }
    double height() const override { return h_; }
    std::string source() const override { return source_; }
    // The decoded pixels; an SVG's at kSvgOversample times its own size.
    const QImage& pixels() const;

    // The pixels with `tint` applied; a copy per tint is kept for the next frames.
    const QImage& tinted(const TintMap& tint) const { return drawn(tint, {}); }
    // The same for drawing at `device` pixels: an SVG is rendered at that size (an empty
    // size: pixels()); other pictures are scaled by the painter.
    const QImage& drawn(const TintMap& tint, QSize device) const;

private:
    struct Cached {
        int key[4];
        QSize size;
        QImage image;
    };
    static constexpr std::size_t kCacheSize = 4;
    const QImage& rendered(QSize device) const;  // untinted pixels for that size

    mutable QImage pixels_;
    std::shared_ptr<QSvgRenderer> svg_;
    double w_, h_;
    std::string source_;
    mutable std::list<Cached> sizes_;  // SVG renderings, most recently used first
    mutable std::list<Cached> cache_;  // tinted copies, most recently used first
};
