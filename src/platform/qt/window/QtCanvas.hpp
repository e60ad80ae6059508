#pragma once
// The display tree's drawing surface on a QPainter.
#include <QTransform>

#include <vector>

#include "platform/qt/window/QtImage.hpp"
#include "runtime/Canvas.hpp"

class QPainter;

class QtTextEngine;

class QtCanvas : public rt::Canvas {
public:
    // `best` turns antialiasing and smooth picture scaling on. `text` draws labels; without
    // it texts are skipped. `part` is what is repainted, in the painter's device
    // coordinates (empty: all).
    QtCanvas(QPainter& painter, const QtTextEngine* text, bool best = true, QRect part = {});

    void save() override;
    void restore() override;
    void transform(const rt::Matrix& m) override;
    void multiplyOpacity(double a) override;
    void applyTint(const rt::Tint& t) override;
    void clipRect(const rt::Rect& r) override;
    bool shows(const rt::Rect& r) const override;

    void fillRect(const rt::Rect& r, rt::Color c, double alpha) override;
    void line(rt::Point a, rt::Point b, double thickness, rt::Color c, double alpha) override;
    void strokeRect(const rt::Rect& r, double thickness, rt::Color c, double alpha) override;
    void image(const rt::Image& img, const rt::Rect& dest) override;
    void text(const rt::TextLayout& layout, const rt::TextFormat& fmt) override;

private:
    QColor color(rt::Color c, double alpha) const;
    QPainter& p_;
    const QtTextEngine* text_;
    QRect part_;
    TintMap tint_;
    // The state stack. QPainter's own save() copies its whole state, which costs more than
    // the drawing of a small repaint: it is used only where a clip is set.
    struct Saved {
        QTransform transform;
        qreal opacity;
        TintMap tint;
        bool painterSaved = false;  // a clip was set since: QPainter::restore() undoes it
    };
    std::vector<Saved> saved_;
};
