#pragma once
// Text layout and drawing with the embedded interface font. Every family a format names
// is drawn with the embedded faces; no other font of the device is ever used.
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>

#include "runtime/Text.hpp"

class QPainter;

class QtTextEngine : public rt::TextEngine {
public:
    // Registers the regular and bold faces from `fontDir` (DejaVuSans.ttf and
    // DejaVuSans-Bold.ttf). ok() tells whether both were found.
    explicit QtTextEngine(const QString& fontDir);

    bool ok() const { return ok_; }
    // The family the embedded faces were registered under.
    const QString& family() const { return family_; }
    QFont font(const rt::TextFormat& fmt) const;

    rt::TextLayout layout(const std::string& utf8, const rt::TextFormat& fmt, double width, bool wordWrap,
                          bool multiline) const override;

    // Draws what layout() produced, glyph for glyph as it was measured.
    void draw(QPainter& p, const rt::TextLayout& layout, const rt::TextFormat& fmt, QColor color) const;

private:
    struct Shaped {
        QList<QGlyphRun> runs;
        double width = 0;
    };
    // One line of text shaped without breaking, cached for redraws.
    const Shaped& shapeLine(const QString& text, const rt::TextFormat& fmt) const;

    QString family_;
    bool ok_ = false;
    mutable QHash<QString, Shaped> shaped_;
};
