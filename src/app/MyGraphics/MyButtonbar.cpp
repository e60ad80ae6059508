/*
 * Lays out buttons of one size from left to right and turns a press on one into its entry's event,
 * sent by the bar itself. The size picks both the step between positions here and the button class
 * in the loop, so the two choices have to stay matched.
 */
#include "MyGraphics/MyButtonbar.hpp"

#include <algorithm>

#include "MyGraphics/MyMediumButton.hpp"
#include "MyGraphics/MyQuarterButton.hpp"
#include "MyGraphics/MySmallButton.hpp"
#include "myFields/MyTextfield.hpp"

MyButtonbar::MyButtonbar(Size size, double y, std::vector<Entry> entries) {
    setY(y);
    const double width = size == Size::Quarter ? MyQuarterButton::kWidth
                         : size == Size::Small ? MySmallButton::kWidth
                                               : MyMediumButton::kWidth;
    double x = 0;
    for (auto& e : entries) {
        std::shared_ptr<MyTextButton> b;
        if (size == Size::Quarter)
            b = std::make_shared<MyQuarterButton>();
        else if (size == Size::Small)
            b = std::make_shared<MySmallButton>();
        else
            b = std::make_shared<MyMediumButton>();
        b->set_text(e.text);
        b->setName(e.event);
        b->setX(x);
        // Three small buttons of 160 land at 0, 160 and 320.
        x += width;
        addChild(b);
        // The event text is moved into the handler, so setName() above has to read it first.
        subs_ += b->addEventListener(rt::ev::Click,
                                     [this, event = std::move(e.event)](rt::Event&) { dispatchEvent(event); });
        buttons_.push_back(std::move(b));
    }
}

const std::shared_ptr<MyTextButton>& MyButtonbar::button(std::size_t index) const {
    // In a bar of three, index 5 gives the button at 2. The bar needs at least one entry, because
    // size() - 1 wraps around at zero.
    return buttons_[std::min(index, buttons_.size() - 1)];
}

std::shared_ptr<MyTextButton> MyButtonbar::button(std::string_view event) const {
    for (const auto& b : buttons_)
        if (b->name() == event) return b;
    return nullptr;
}

void MyButtonbar::set_label_size(int size) {
    for (const auto& b : buttons_) b->label->set_fontsize(size);
}
