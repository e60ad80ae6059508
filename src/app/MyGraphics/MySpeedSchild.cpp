/*
 * Builds the two lines and three labels once; after that, owners change the sign through its
 * public labels. Each label gets its text before its colour and size, since a label styles the
 * text it holds.
 */
#include "MyGraphics/MySpeedSchild.hpp"

#include "MyGraphics/MyLine.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "myFields/MyTextfield.hpp"

MySpeedSchild::MySpeedSchild()
    : mySpeed(std::make_shared<MyTextfield>()),
      myMaseinheit(std::make_shared<MyTextfield>()),
      mylimit(std::make_shared<MyTextfield>()) {
    // Both lines keep MyLine's defaults, black, 1 thick and 480 long, and bound a band 170 high.
    for (double y : {330.0, 500.0}) {
        auto line = std::make_shared<MyLine>();
        line->setY(y);
        addChild(line);
    }

    mySpeed->setAlign(rt::Align::Center);
    mySpeed->setFieldWidth(480);
    mySpeed->setY(320);
    mySpeed->setText("87");
    mySpeed->set_bold(true);
    mySpeed->set_fontcolor(AppVars::black);
    mySpeed->set_fontsize(150);
    addChild(mySpeed);

    myMaseinheit->setAlign(rt::Align::Right);
    myMaseinheit->setFieldWidth(480);
    myMaseinheit->setY(450);
    myMaseinheit->setText("km/h");
    myMaseinheit->set_fontcolor(AppVars::black);
    addChild(myMaseinheit);

    mylimit->setY(450);
    mylimit->setText(Formats::number(AppVars::speed_limit));
    mylimit->set_fontcolor(AppVars::red);
    // Hidden until an owner shows it, so a new sign starts without a limit.
    mylimit->setVisible(false);
    addChild(mylimit);
}
