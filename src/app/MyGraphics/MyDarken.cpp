/*
 * Draws its rectangle once, at construction; owners stretch and fade that one.
 */
#include "MyGraphics/MyDarken.hpp"

#include "eigeneKlasse/AppVars.hpp"

MyDarken::MyDarken() { fillRect({0, 0, 480, 800}, AppVars::black, 1); }
