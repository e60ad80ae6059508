#pragma once
// The main screen: the driver's name and picture (the meter itself joins it later).
#include <memory>

#include "Screens/BaseScreen.hpp"

class MyTextfield;

class Taximeter_Screen : public BaseScreen {
public:
    Taximeter_Screen();

    std::shared_ptr<MyTextfield> nametf;
    std::shared_ptr<rt::Container> imageholder;

protected:
    std::string title() const override;
    void build() override;
};
