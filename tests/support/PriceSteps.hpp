#pragma once
// A driver's steps on the price screens: pressing things and letting their movement
// end, opening a setting screen from the menu, typing into an input.
#include <cstddef>
#include <memory>
#include <string>

#include "Main.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "MyGraphics/MySmallButton.hpp"
#include "Screens/Prices/Units_Screen.hpp"
#include "VirtualTime.hpp"

class MyTextInput;

namespace support {

class PriceSteps {
public:
    explicit PriceSteps(VirtualTime& time) : time_(time) {}

    template <class S>
    std::shared_ptr<S> shown() const {
        return std::dynamic_pointer_cast<S>(Main::ms->currentScreen());
    }
    // Presses `o` where it is drawn and lets every movement it starts run to its end;
    // false when a person could not press it.
    bool press(const rt::DisplayObject& o);
    // Opens the setting screen of menu section `n` (0..4); nullptr when the menu is not
    // shown or another screen opens.
    template <class S>
    std::shared_ptr<S> open(std::size_t n) {
        auto menu = shown<Units_Screen>();
        if (!menu || n >= Units_Screen::kSections || !press(*menu->setButtons[n])) return nullptr;
        return shown<S>();
    }
    // Empties the input as a driver would (press into it, then backspace) and types
    // `text` key by key.
    bool type(const MyTextInput& input, const std::string& text);

private:
    VirtualTime& time_;
};

}  // namespace support
