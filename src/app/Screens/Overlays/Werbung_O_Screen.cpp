#include "Screens/Overlays/Werbung_O_Screen.hpp"

#include "MyGraphics/MyLine.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "myFields/MyTextfield.hpp"

Werbung_O_Screen::Werbung_O_Screen() : name_(std::make_shared<MyTextfield>()) {
    auto line = std::make_shared<MyLine>();
    line->color_line = AppVars::white;
    line->setY(730);
    addChild(line);

    name_->setAlign(rt::Align::Center);
    name_->setFieldWidth(480);
    name_->setY(745);
    addChild(name_);
}

// The footer is built when the manager shows it, after the language (and with it the
// application name) has been chosen.
void Werbung_O_Screen::attachedToStage() {
    if (built_) return;
    built_ = true;
    aw_string = AppVars::Application_name;
    show();
}

void Werbung_O_Screen::setnewAppName() {
    aw_string = AppVars::Application_name;
    show();
}

void Werbung_O_Screen::show() {
    name_->setText(aw_string);
    name_->set_fontcolor(AppVars::yellow);
}
