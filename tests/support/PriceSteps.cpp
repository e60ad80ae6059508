/*
 * Sends clicks and single key events through the stage, and moves virtual time on after a press;
 * an object that cannot be reached gives false before any time passes or key is sent.
 */
#include "PriceSteps.hpp"

#include "TreeHelpers.hpp"
#include "myFields/MyTextInput.hpp"

namespace support {

bool PriceSteps::press(const rt::DisplayObject& o) {
    if (!click(time_.stage, o)) return false;
    time_.advance(600);
    return true;
}

bool PriceSteps::type(const MyTextInput& input, const std::string& text) {
    if (!click(time_.stage, input)) return false;
    // The caret goes to the end first, so that backspace can reach the whole text.
    time_.stage.keyDown(rt::kEndKey);
    while (!input.text().empty() && time_.stage.focus().get() == &input) time_.stage.keyDown(rt::kBackspaceKey);
    for (char c : text) time_.stage.keyDown(c, std::string(1, c));
    return true;
}

}  // namespace support
