/*
 * Fills the container once, in its constructor, with one placed child.
 */
#include "Screens/TransTweenScreen.hpp"

#include "MyGraphics/MyTaxi.hpp"

TransTweenScreen::TransTweenScreen() {
    auto taxi = std::make_shared<MyTaxi>();
    taxi->setPosition(240, 400);
    addChild(taxi);
}
