#pragma once
// What the window painted, for the window benchmark: each paint's time since the start and
// its area in device pixels, kept in memory and written to a file as the app ends, so that
// the log costs no wakeup of its own.
#include <QElapsedTimer>
#include <QMetaObject>
#include <QString>

#include <cstdint>
#include <vector>

class StageView;

class PaintLog {
public:
    PaintLog(StageView& view, QString file);
    ~PaintLog();  // writes the file
    PaintLog(const PaintLog&) = delete;
    PaintLog& operator=(const PaintLog&) = delete;

private:
    struct Paint {
        std::int64_t ms;
        std::int64_t pixels;
    };
    QString file_;
    QMetaObject::Connection connection_;
    QElapsedTimer since_;
    std::vector<Paint> paints_;
};
