#pragma once
// The settings menu: driver, stored routes and positions (with their counts), the price
// settings, recommend and rate the app, the notification settings, the version.
#include <array>
#include <memory>

#include "Screens/BaseScreen.hpp"

class MyMediumButton;
class MyLargeButton;
class MyTextfield;
class Notipic;

class Setting_Screen : public BaseScreen {
public:
    Setting_Screen();

    static constexpr std::size_t kButtons = 6;
    // The menu's buttons by place, 1 to 6 at index 0 to 5.
    std::array<std::shared_ptr<MyMediumButton>, kButtons> buttons;
    std::shared_ptr<MyMediumButton> businessButton;  // the business details, below the six
    std::shared_ptr<MyLargeButton> backButton;
    std::shared_ptr<Notipic> bell;
    std::shared_ptr<MyTextfield> versionLine;

protected:
    std::string title() const override;
    void build() override;

private:
    void choose(std::size_t place);
    void askForFirstPosition();
    void recommend();
    void rate();
    void openNotificationSettings();
};
