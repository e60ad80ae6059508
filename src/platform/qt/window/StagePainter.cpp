/*
 * Draws the stage as the root of the tree, under its own matrix, opacity and tint; a hidden or
 * fully transparent one leaves the painter untouched.
 */
#include "platform/qt/window/StagePainter.hpp"

#include <QPainter>

#include "platform/qt/window/QtCanvas.hpp"

void paintStage(const rt::Stage& stage, QPainter& painter, const QtTextEngine* text, bool best, QRect part) {
    if (!stage.visible() || stage.alpha() <= 0) return;
    QtCanvas canvas(painter, text, best, part);
    canvas.save();
    canvas.transform(stage.localMatrix());
    canvas.multiplyOpacity(stage.alpha());
    canvas.applyTint(stage.tint());
    stage.draw(canvas);
    canvas.restore();
}
