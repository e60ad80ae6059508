#pragma once
// The choice of the interface language among the seven; leads back to the driver screen.
#include <array>
#include <memory>

#include "Screens/BaseScreen.hpp"

class MyMediumButton;
class MyLargeButton;

class Language_Screen : public BaseScreen {
public:
    Language_Screen();

    static constexpr std::size_t kLanguages = 7;
    // In the order english, spanish, german, italian, french, portuguese, russian.
    std::array<std::shared_ptr<MyMediumButton>, kLanguages> buttons;
    std::shared_ptr<MyLargeButton> backButton;

protected:
    std::string title() const override;
    void build() override;

private:
    void languageChosen();
};
