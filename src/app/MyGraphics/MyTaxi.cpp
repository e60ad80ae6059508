/*
 * Moves the picture back by half its size, to centre it.
 */
#include "MyGraphics/MyTaxi.hpp"

#include "assets/Assets.hpp"

MyTaxi::MyTaxi() : rt::Picture(Assets::picture(Assets::Taxipng)) {
    // Without an image there is no size to halve.
    if (image()) setOffset(-image()->width() / 2, -image()->height() / 2);
}
