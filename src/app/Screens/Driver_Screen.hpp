#pragma once
// The driver's name and picture; leads to the statistics and the language screen. The
// name is taken over (and saved) only when the screen is left through its own buttons.
#include <memory>

#include "Screens/BaseScreen.hpp"

class MyMediumButton;
class MyLargeButton;
class MyTextfield;
class MyTextInput;

class Driver_Screen : public BaseScreen {
public:
    static constexpr const char* kDefaultName = "Mirko Tavelin";

    Driver_Screen();

    std::shared_ptr<MyTextInput> nameInput;
    std::shared_ptr<MyMediumButton> galleryButton, resetButton, statisticsButton, languageButton;
    std::shared_ptr<rt::Container> imageholder;
    std::shared_ptr<MyTextfield> versionLine;
    std::shared_ptr<MyLargeButton> backButton;

protected:
    std::string title() const override;
    void build() override;

private:
    void leave(ScreenKey target);
    void askForReset();
    void reset();
};
