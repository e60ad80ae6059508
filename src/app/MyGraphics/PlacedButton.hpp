#pragma once
// A text button (MySmallButton, MyMediumButton or MyLargeButton) labelled `text`, its
// top-left corner at (x, y). A label too wide for the button is set smaller, centred
// where the label was, so that it stays inside; later colour changes keep that size.
#include <memory>
#include <string>

#include "myFields/MyTextfield.hpp"

template <class Button>
std::shared_ptr<Button> placedButton(const std::string& text, double x, double y) {
    auto b = std::make_shared<Button>();
    b->set_text(text);
    b->setPosition(x, y);
    const double room = Button::kWidth - 10, width = b->label->textWidth();
    if (width > room) {
        const int size = b->label->fontsize();
        const int fitting = static_cast<int>(size * room / width);
        b->label->set_fontsize(fitting);
        b->label->setY(b->label->y() + (size - fitting) / 2.0);
    }
    return b;
}
