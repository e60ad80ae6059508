/*
 * Layers the cover from back to front: black panel, picture, name. The order of the addChild calls
 * decides what covers what.
 */
#include "MyGraphics/MySplash.hpp"

#include "MyGraphics/MyDarken.hpp"
#include "assets/Assets.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "myFields/MyTextfield.hpp"
#include "runtime/Graphics.hpp"

MySplash::MySplash() : name_(std::make_shared<MyTextfield>()) {
    addChild(std::make_shared<MyDarken>());
    auto pic = std::make_shared<rt::Picture>(Assets::picture(Assets::SplashBg));
    // Stretched to the canvas, whatever the picture's own size.
    pic->setSize(480, 800);
    addChild(pic);

    name_->setAlign(rt::Align::Center);
    name_->setFieldWidth(480);
    name_->setY(700);
    // The text goes in before its colour and size, which apply to the text held.
    name_->setText(AppVars::Application_name);
    name_->set_fontcolor(AppVars::yellow);
    name_->set_fontsize(60);
    addChild(name_);
}
