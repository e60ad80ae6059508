/*
 * Adds the picture first and the panel second, because later children are drawn on top.
 */
#include "MyGraphics/MyAlertBg.hpp"

#include "MyGraphics/MyDarken.hpp"
#include "assets/Assets.hpp"
#include "runtime/Graphics.hpp"

MyAlertBg::MyAlertBg() {
    addChild(std::make_shared<rt::Picture>(Assets::picture(Assets::AlertBg)));
    auto darken = std::make_shared<MyDarken>();
    darken->setAlpha(0.3);
    addChild(darken);
}
