#pragma once
// What the five tariff setting screens share: they lead only back to the price settings
// menu, and a confirmed choice is saved at once, so that no later crash loses it. Typed
// prices and free seconds are read through PriceInput; a refused one keeps the previous
// tariff, is named in a one-button dialog, and the screen stays for the correction.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Screens/BaseScreen.hpp"
#include "eigeneKlasse/PriceInput.hpp"

class MyTextInput;
class MyMediumButton;
class MyTextfield;

class PriceSetting_Screen : public BaseScreen {
public:
    // A typed value and where it goes once every input of the screen has been read.
    struct TypedValue {
        std::shared_ptr<MyTextInput> input;
        PriceInput::Kind kind;
        const char* whenEmpty;  // the text an emptied input takes
        double& setting;
    };

protected:
    PriceSetting_Screen();

    // An input of `width`, centred on `centreX`, that lets only the kind's characters
    // be typed and asks for a numeric keyboard.
    static std::shared_ptr<MyTextInput> numberInput(PriceInput::Kind kind, const std::string& text, double width,
                                                    double centreX, double y);
    static std::shared_ptr<MyMediumButton> mediumButton(const std::string& text, double x, double y);
    static std::shared_ptr<MyTextfield> blackLabel(const std::string& text, int size, double x, double y, double width);

    // Reads every value: emptied inputs take their text first; all are stored and saved,
    // or, when one is refused, none is, and its message is shown.
    void take(const std::vector<TypedValue>& values);
    // Runs `apply`, saves the state and returns to the menu. A choice made during the
    // slide-out is taken and saved as well: the last one stands.
    void confirm(const std::function<void()>& apply);

    // Calls `fn` on every press of `target`, for as long as the screen is shown.
    void onPress(rt::DisplayObject& target, std::function<void()> fn);
    // Calls `fn` when Return is pressed in `input`: it confirms as the screen's button does.
    void onReturn(MyTextInput& input, std::function<void()> fn);

    // While a trip is on the meter: the line that says a change applies from the next
    // trip (the trip keeps the tariff of its start).
    void addTariffNote();

private:
    void refuse(const std::shared_ptr<MyTextInput>& input, const std::string& message);
};
