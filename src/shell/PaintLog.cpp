/*
 * Collects one entry per painted signal in memory and writes them in the destructor, one line each
 * with milliseconds and pixels.
 */
#include "shell/PaintLog.hpp"

#include <QRegion>

#include <cstdio>

#include "platform/qt/window/OutputFile.hpp"
#include "platform/qt/window/StageView.hpp"

PaintLog::PaintLog(StageView& view, QString file) : file_(std::move(file)) {
    since_.start();
    paints_.reserve(4096);
    const qreal ratio = view.devicePixelRatioF();
    connection_ = QObject::connect(&view, &StageView::painted, &view, [this, ratio](const QRegion& region) {
        std::int64_t pixels = 0;
        for (const QRect& r : region) pixels += std::int64_t(r.width()) * r.height();
        // The region is in logical pixels, so its area grows by the ratio squared: 100 x 40 at 1.5
        // gives 9000. The ratio is the one read at construction.
        paints_.push_back({since_.elapsed(), std::int64_t(double(pixels) * ratio * ratio)});
    });
}

PaintLog::~PaintLog() {
    QObject::disconnect(connection_);
    QByteArray text;
    for (const Paint& p : paints_) text += QByteArray::number(p.ms) + ' ' + QByteArray::number(p.pixels) + '\n';
    if (const QString error = OutputFile::write(file_, text); !error.isEmpty())
        std::fprintf(stderr, "quentaro: cannot write the paint log %s: %s\n", qPrintable(file_), qPrintable(error));
}
