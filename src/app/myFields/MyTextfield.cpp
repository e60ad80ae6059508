#include "myFields/MyTextfield.hpp"

#include <algorithm>

#include "eigeneKlasse/AppVars.hpp"

namespace {
rt::TextFormat initialStyle() {
    rt::TextFormat f;
    f.font = "Verdana";
    f.size = 30;
    f.color = AppVars::white;
    f.bold = false;
    return f;
}
}  // namespace

MyTextfield::MyTextfield() : style_(initialStyle()) {
    setDefaultTextFormat(style_);
    setTextFormat(style_);
    setFieldHeight(style_.size);
    setSelectable(false);
    setMouseEnabled(false);
    setShrinkToFit(true);
}

void MyTextfield::set_fontsize(int size) {
    style_.size = size;
    setFieldHeight(size);
    applyStyle();
}

void MyTextfield::set_fontcolor(rt::Color c) {
    style_.color = c;
    applyStyle();
}

void MyTextfield::set_bold(bool b) {
    style_.bold = b;
    applyStyle();
}

void MyTextfield::setAlign(rt::Align a) {
    style_.align = a;
    rt::TextFormat def = defaultTextFormat();
    def.align = a;
    setDefaultTextFormat(def);
    rt::TextFormat shown = textFormat();
    shown.align = a;
    setTextFormat(shown);
}

void MyTextfield::applyStyle() { setTextFormat(style_); }

std::shared_ptr<MyTextfield> MyTextfield::styled(const std::string& text, double x, double y, double width, int size,
                                                 rt::Color color, rt::Align align) {
    auto t = std::make_shared<MyTextfield>();
    t->setText(text);
    t->setAlign(align);
    t->setFieldWidth(width);
    t->setPosition(x, y);
    t->set_fontsize(size);
    t->set_fontcolor(color);
    return t;
}
