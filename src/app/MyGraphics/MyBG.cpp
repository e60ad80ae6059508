/*
 * Stretches the picture to 480 by 800, whatever its own size.
 */
#include "MyGraphics/MyBG.hpp"

#include "assets/Assets.hpp"

MyBG::MyBG() : rt::Picture(Assets::picture(Assets::BG)) { setSize(480, 800); }
