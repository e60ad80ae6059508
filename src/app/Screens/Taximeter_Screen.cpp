#include "Screens/Taximeter_Screen.hpp"

#include "Main.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "myFields/MyTextfield.hpp"

Taximeter_Screen::Taximeter_Screen()
    : BaseScreen({ScreenKey::Setting_Screen, ScreenKey::Limit_Screen, ScreenKey::Position_Screen, ScreenKey::Route_Screen}) {}

std::string Taximeter_Screen::title() const { return Lang::appname; }

void Taximeter_Screen::build() {
    nametf = std::make_shared<MyTextfield>();
    nametf->setPosition(50, 130);
    nametf->setFieldWidth(200);
    nametf->setMultiline(true);
    nametf->setWordWrap(true);
    nametf->setText(AppVars::driver_name);
    nametf->set_fontcolor(AppVars::black);
    nametf->setFieldHeight(200);
    addChild(nametf);

    // The holder's picture is always stretched to 480 x 800.
    imageholder = Main::ms->background_holder;
    imageholder->setPosition(300, 110);
    imageholder->setScaleX(AppVars::driver_img_width / 480);
    imageholder->setScaleY(AppVars::driver_img_heigth / 800);
    addChild(imageholder);

    addSlide(imageholder, Axis::X, 480);
    addSlide(nametf, Axis::X, -250);
}
