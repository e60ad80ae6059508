#pragma once
// A text button (MySmallButton, MyMediumButton or MyLargeButton) labelled `text`, its
// top-left corner at (x, y). A label too wide for the button is set smaller, centred
// where the label was, so that it stays inside; later colour changes keep that size.
#include <memory>
#include <string>

#include "myFields/MyTextfield.hpp"

// Labels a button made by placedButton anew (a label that follows a setting): at the
// label's first size, or smaller as there when the text is too wide for it.
template <class Button>
void setPlacedText(Button& b, const std::string& text) {
    const int first = static_cast<int>(b.label->defaultTextFormat().size);
    const double top = b.label->y() - (first - b.label->fontsize()) / 2.0;  // where the first size sits
    b.set_text(text);  // shown at the first size until the next style change
    const double room = Button::kWidth - 10, width = b.label->textWidth();
    const int size = width > room ? static_cast<int>(first * room / width) : first;
    if (size != b.label->fontsize()) b.label->set_fontsize(size);
    b.label->setY(top + (first - size) / 2.0);
}

template <class Button>
std::shared_ptr<Button> placedButton(const std::string& text, double x, double y) {
    auto b = std::make_shared<Button>();
    b->setPosition(x, y);
    setPlacedText(*b, text);
    return b;
}
