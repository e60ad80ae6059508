#pragma once
// The business that issues the receipts: company name, address, tax number, vehicle and
// licence number, each printed on every receipt where it is set. Reached from the
// settings menu; what is typed is taken over (and saved) when the screen is left
// through its button.
#include <array>
#include <memory>

#include "Screens/BaseScreen.hpp"

class MyLargeButton;
class MyTextfield;
class MyTextInput;

class Business_Screen : public BaseScreen {
public:
    static constexpr std::size_t kFields = 5;

    Business_Screen();

    std::array<std::shared_ptr<MyTextfield>, kFields> labels;
    std::array<std::shared_ptr<MyTextInput>, kFields> inputs;
    std::shared_ptr<MyLargeButton> backButton;

protected:
    std::string title() const override;
    void build() override;

private:
    void leave();
};
