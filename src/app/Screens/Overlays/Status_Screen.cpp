/*
 * Builds the status bar's children once, in the constructor; afterwards only the title text, its
 * colour and the indicator's visibility change.
 */
#include "Screens/Overlays/Status_Screen.hpp"

#include "MyGraphics/MyGpsMark.hpp"
#include "MyGraphics/MyLine.hpp"
#include "MyGraphics/MyRecButton.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "myFields/MyTextfield.hpp"

Status_Screen::Status_Screen()
    : title_(std::make_shared<MyTextfield>()),
      rec_(std::make_shared<MyRecButton>()),
      gps_(std::make_shared<MyGpsMark>()) {
    // Centred between the recording indicator and the GPS mark: a longer title shrinks.
    title_->setAlign(rt::Align::Center);
    // The field runs from 480 - kX to kX, so its middle is 240 whatever kX is: a kX of 440 would
    // give 40 to 440.
    title_->setX(480 - MyGpsMark::kX);
    title_->setFieldWidth(2 * MyGpsMark::kX - 480);
    title_->setY(5);
    title_->set_fontcolor(AppVars::yellow);
    addChild(title_);

    auto line = std::make_shared<MyLine>();
    line->color_line = AppVars::white;
    line->setY(50);
    addChild(line);

    rec_->setPosition(5, 5);
    rec_->setVisible(false);
    addChild(rec_);
    addChild(gps_);
}

void Status_Screen::set_Status(const std::string& status) {
    title_->setText(status);
    title_->set_fontcolor(AppVars::yellow);
}

void Status_Screen::set_record(bool on) {
    // Only a change from hidden to visible restarts the blinking, so repeated calls with true do
    // not disturb it.
    if (on && !rec_->visible()) rec_->blinkFromNow();
    rec_->setVisible(on);
}
