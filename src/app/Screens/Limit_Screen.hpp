#pragma once
// The speed limit: its value in steps of 10 from 10 to 210 in the speed unit (shown
// below it), whether it is active, and
// whether crossing it also sounds. Changes act at once and are saved when the screen
// has been replaced by the next one.
#include <memory>

#include "Screens/BaseScreen.hpp"

class MyMediumButton;
class MyTextfield;

class Limit_Screen : public BaseScreen {
public:
    static constexpr double kStep = 10, kLowest = 10, kHighest = 210, kDefault = 50;

    Limit_Screen();

    // The limit after the speed unit has changed by `factor` (miles per km, or km per
    // mile): the nearest step of the converted speed, inside the range.
    static double converted(double limit, double factor);

    std::shared_ptr<MyTextfield> value, unit;
    std::shared_ptr<MyMediumButton> activateButton, backButton, audioButton, plusButton, minusButton;

protected:
    std::string title() const override;
    void build() override;
    void discarded() override;

private:
    void step(double by);
    void toggleActive();
    void toggleAudio();
    void showLimit();
    void showAudio();
    bool backPressed_ = false;  // back and activate stop reacting
};
