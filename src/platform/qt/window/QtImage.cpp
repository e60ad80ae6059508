/*
 * Supplies a picture's pixels at the size and in the tint asked for, keeping recent results.
 * drawn() gets its base from rendered(), which turns to pixels() for anything but an SVG with a
 * size, and applies the TintMap to a copy. The references returned may point into the two caches,
 * so they hold only until later calls push that entry out.
 */
#include "platform/qt/window/QtImage.hpp"

#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

TintMap TintMap::then(const rt::Tint& t) const {
    double a = std::clamp(t.amount, 0.0, 1.0);
    // A tint that counts brings k below 1, which is why identity() can judge by k alone.
    if (a <= 0) return *this;
    // this(child(x)) with child(x) = (1 - a) x + a c
    TintMap r;
    // With k = 0.5 and m = 10 for red, a half tint towards red 200 gives k = 0.25 and m = 0.5 *
    // 0.5 * 200 + 10 = 60.
    r.k = k * (1 - a);
    const double c[3] = {double((t.color >> 16) & 0xFF), double((t.color >> 8) & 0xFF), double(t.color & 0xFF)};
    for (int i = 0; i < 3; ++i) r.m[i] = k * a * c[i] + m[i];
    return r;
}

rt::Color TintMap::apply(rt::Color c) const {
    if (identity()) return c;
    rt::Color out = 0;
    for (int i = 0; i < 3; ++i) {
        int shift = 16 - 8 * i;
        double x = double((c >> shift) & 0xFF);
        long v = std::lround(std::clamp(k * x + m[i], 0.0, 255.0));
        out |= rt::Color(v) << shift;
    }
    return out;
}

// Converted once here, because drawn() reads the rows as 32-bit premultiplied values.
QtImage::QtImage(QImage pixels, double width, double height, std::string source)
    : pixels_(pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied)),
      w_(width),
      h_(height),
      source_(std::move(source)) {}

QtImage::QtImage(std::shared_ptr<QSvgRenderer> svg, double width, double height, std::string source)
    : svg_(std::move(svg)), w_(width), h_(height), source_(std::move(source)) {}

QtImage::~QtImage() = default;

const QImage& QtImage::pixels() const {
    // An SVG is rendered at the first call. Its natural size must not be empty, since rendered()
    // sends an empty size back here.
    if (pixels_.isNull() && svg_)
        pixels_ = rendered(QSize(int(std::ceil(w_ * kSvgOversample)), int(std::ceil(h_ * kSvgOversample))));
    return pixels_;
}

const QImage& QtImage::rendered(QSize device) const {
    if (!svg_ || device.isEmpty()) return pixels();
    for (auto it = sizes_.begin(); it != sizes_.end(); ++it) {
        if (it->size == device) {
            // splice() moves the entry to the front without copying it, so the least recently used
            // one stays last and is the one dropped.
            sizes_.splice(sizes_.begin(), sizes_, it);
            return sizes_.front().image;
        }
    }
    QImage img(device, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        // The painter has to be finished before the image is moved into the cache, hence the inner
        // scope.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        svg_->render(&p, QRectF(QPointF(0, 0), QSizeF(device)));
    }
    sizes_.push_front(Cached{{}, device, std::move(img)});
    if (sizes_.size() > kCacheSize) sizes_.pop_back();
    return sizes_.front().image;
}

const QImage& QtImage::drawn(const TintMap& tint, QSize device) const {
    // Other pictures have the same pixels at every size; clearing the size lets all sizes share
    // one tinted copy.
    if (!svg_) device = {};
    const QImage& base = rendered(device);
    if (tint.identity()) return base;
    // Tints differing by less than one colour step look the same: share their copy.
    const int key[4] = {int(std::lround(tint.k * 255)), int(std::lround(tint.m[0])), int(std::lround(tint.m[1])),
                        int(std::lround(tint.m[2]))};
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
        if (it->size == device && std::equal(key, key + 4, it->key)) {
            cache_.splice(cache_.begin(), cache_, it);
            return cache_.front().image;
        }
    }
    QImage out = base.copy();
    const int kk = key[0];
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            QRgb p = row[x];
            int a = qAlpha(p);
            if (a == 0) continue;
            // Premultiplied: the tint's constant part scales with the pixel's coverage.
            auto ch = [&](int v, int mi) { return std::min(a, (v * kk + mi * a + 127) / 255); };
            // Adding 127 rounds to the nearest step, and the cap at `a` keeps the pixel validly
            // premultiplied. For a = 128, v = 100, kk = 128 and mi = 100 the sum is 12800 + 12800
            // + 127, which divided by 255 gives 100.
            row[x] = qRgba(ch(qRed(p), key[1]), ch(qGreen(p), key[2]), ch(qBlue(p), key[3]), a);
        }
    }
    cache_.push_front(Cached{{key[0], key[1], key[2], key[3]}, device, std::move(out)});
    if (cache_.size() > kCacheSize) cache_.pop_back();
    return cache_.front().image;
}
