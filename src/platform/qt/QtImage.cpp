/*
 * Folds a chain of tints into one linear map per colour channel and applies it to single colours
 * or whole pictures. QtImage answers tinted() from a short list of ready copies; a reference into
 * that list lasts only until newer tints push its entry out.
 */
#include "QtImage.hpp"

#include <algorithm>
#include <cmath>

TintMap TintMap::then(const rt::Tint& t) const {
    double a = std::clamp(t.amount, 0.0, 1.0);
    if (a <= 0) return *this;
    // this(child(x)) with child(x) = (1 - a) x + a c
    TintMap r;
    r.k = k * (1 - a);
    const double c[3] = {double((t.color >> 16) & 0xFF), double((t.color >> 8) & 0xFF), double(t.color & 0xFF)};
    // Starting from the identity, an amount of 0.25 and a red of 200 give k = 0.75 and m = 50, so
    // a red of 100 becomes 125.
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

QtImage::QtImage(QImage pixels, double width, double height, std::string source)
    : pixels_(pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied)),
      w_(width),
      h_(height),
      source_(std::move(source)) {}

const QImage& QtImage::tinted(const TintMap& tint) const {
    if (tint.identity()) return pixels_;
    // Tints differing by less than one colour step look the same: share their copy.
    const int key[4] = {int(std::lround(tint.k * 255)), int(std::lround(tint.m[0])), int(std::lround(tint.m[1])),
                        int(std::lround(tint.m[2]))};
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
        if (std::equal(key, key + 4, it->key)) {
            // splice() relinks the node without moving the image, so references handed out earlier
            // stay valid.
            cache_.splice(cache_.begin(), cache_, it);
            return cache_.front().image;
        }
    }
    QImage out = pixels_.copy();
    const int kk = key[0];
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            QRgb p = row[x];
            int a = qAlpha(p);
            if (a == 0) continue;
            // Premultiplied: the tint's constant part scales with the pixel's coverage.
            auto ch = [&](int v, int mi) { return std::min(a, (v * kk + mi * a + 127) / 255); };
            // Rounding can overshoot: opaque white tinted half white has k and m at 128, giving
            // (255 * 128 + 128 * 255 + 127) / 255 = 256. The cap at a stops that, as a
            // premultiplied channel may not exceed its alpha.
            row[x] = qRgba(ch(qRed(p), key[1]), ch(qGreen(p), key[2]), ch(qBlue(p), key[3]), a);
        }
    }
    cache_.push_front(Cached{{key[0], key[1], key[2], key[3]}, std::move(out)});
    if (cache_.size() > kCacheSize) cache_.pop_back();
    return cache_.front().image;
}
