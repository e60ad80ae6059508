/*
 * Puts a centred label over a translucent dark panel; the buttons of fixed width derive from this
 * one. The setters pass straight on to the label.
 */
#include "MyGraphics/MyTextButton.hpp"

#include "MyGraphics/MyDarken.hpp"
#include "myFields/MyTextfield.hpp"

MyTextButton::MyTextButton(double width)
    : label(std::make_shared<MyTextfield>()), panel_(std::make_shared<MyDarken>()) {
    panel_->setWidth(width);
    panel_->setHeight(kHeight);
    panel_->setAlpha(0.3);
    addChild(panel_);

    label->setAlign(rt::Align::Center);
    // The margin comes off both sides, which keeps the text centred on the panel.
    label->setFieldWidth(width - 2 * kMargin);
    label->setFieldHeight(45);
    label->setPosition(kMargin, 5);
    label->setText("Test");
    addChild(label);

    rollover_.attach(*this, panel_);
}

void MyTextButton::set_text(const std::string& s) { label->setText(s); }

const std::string& MyTextButton::text() const { return label->text(); }

// Belongs after set_text, since a label styles the text it holds.
void MyTextButton::set_text_color(rt::Color c) { label->set_fontcolor(c); }
