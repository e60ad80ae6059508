#pragma once
// A bar of two or three text buttons side by side, from the left edge. A press on a
// button makes the bar send that button's event (no data) to the bar's listeners; each
// button is named after its event. Screens place their bars at y = 50 (top) or 680
// (bottom) and attach them with BaseScreen::addBar, which also registers their slide.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/DisplayObject.hpp"
#include "eigeneKlasse/EventNames.hpp"

class MyTextButton;

class MyButtonbar : public rt::Container {
public:
    static constexpr double kTop = 50;
    static constexpr double kBottom = 680;

    enum class Size { Quarter, Small, Medium };  // 120, 160 or 240 units wide
    struct Entry {
        std::string text;   // the button's label, a language text
        std::string event;  // what the bar sends when the button is pressed
    };

    MyButtonbar(Size size, double y, std::vector<Entry> entries);

    std::size_t count() const { return buttons_.size(); }
    // The button at `index` from the left (the last one for an index beyond).
    const std::shared_ptr<MyTextButton>& button(std::size_t index) const;
    // The button that sends `event`; nullptr when none does.
    std::shared_ptr<MyTextButton> button(std::string_view event) const;
    // Font size of every label (some bars use 25 instead of 30).
    void set_label_size(int size);

private:
    std::vector<std::shared_ptr<MyTextButton>> buttons_;
    rt::Subscriptions subs_;
};
