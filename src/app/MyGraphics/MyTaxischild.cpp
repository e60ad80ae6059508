/*
 * Sets the word in black between lines at 330 and 500. MySpeedSchild uses the same heights, so
 * moving them here alone would make the lines jump when the signs change places.
 */
#include "MyGraphics/MyTaxischild.hpp"

#include "MyGraphics/MyLine.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "myFields/MyTextfield.hpp"

MyTaxischild::MyTaxischild() : taxi(std::make_shared<MyTextfield>()) {
    taxi->setAlign(rt::Align::Center);
    taxi->setFieldWidth(480);
    taxi->setPosition(-7, 300);
    taxi->setText("TAXI");
    taxi->set_fontcolor(AppVars::black);
    taxi->set_fontsize(170);
    addChild(taxi);
    for (double y : {330.0, 500.0}) {
        auto line = std::make_shared<MyLine>();
        line->setY(y);
        addChild(line);
    }
}
