/*
 * Builds the button from a centred picture and a label on top, then attaches the pointer tint to
 * the picture alone.
 */
#include "Items/Navibutton_Neu.hpp"

#include "assets/Assets.hpp"
#include "myFields/MyTextfield.hpp"

Navibutton_Neu::Navibutton_Neu()
    : bg(std::make_shared<rt::Picture>(Assets::picture(Assets::ButtonBg))), label_(std::make_shared<MyTextfield>()) {
    const double w = bg->image() ? bg->image()->width() : 0;
    const double h = bg->image() ? bg->image()->height() : 0;
    bg->setOffset(-w / 2, -h / 2);
    addChild(bg);

    label_->setAlign(rt::Align::Center);
    label_->setFieldWidth(w - 2 * kMargin);
    // For a picture 300 wide the box starts at -150 + 24 = -126 and, being 252 wide, ends at 126.
    label_->setPosition(-w / 2 + kMargin, -h / 2 + 15);
    label_->setText("Test");
    label_->set_fontsize(50);
    addChild(label_);

    rollover_.attach(*this, bg);
}

void Navibutton_Neu::set_text(const std::string& s) {
    label_->setText(s);
    label_->set_fontsize(50);
}

const std::string& Navibutton_Neu::text() const { return label_->text(); }
