#pragma once
// Draws the shown tree onto a painter already set up in stage coordinates: all of it, or
// what shows in `part` (device coordinates) of a repaint.
#include <QRect>

#include "runtime/Stage.hpp"

class QPainter;

class QtTextEngine;

void paintStage(const rt::Stage& stage, QPainter& painter, const QtTextEngine* text, bool best, QRect part = {});
