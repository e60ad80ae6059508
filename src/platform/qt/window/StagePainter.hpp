#pragma once
// Draws the whole shown tree onto a painter already set up in stage coordinates.
#include "runtime/Stage.hpp"

class QPainter;

class QtTextEngine;

void paintStage(const rt::Stage& stage, QPainter& painter, const QtTextEngine* text, bool best);
