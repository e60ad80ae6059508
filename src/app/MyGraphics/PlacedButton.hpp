#pragma once
// A text button (MySmallButton, MyMediumButton or MyLargeButton) labelled `text`, its
// top-left corner at (x, y).
#include <memory>
#include <string>

template <class Button>
std::shared_ptr<Button> placedButton(const std::string& text, double x, double y) {
    auto b = std::make_shared<Button>();
    b->setPosition(x, y);
    b->set_text(text);
    return b;
}
