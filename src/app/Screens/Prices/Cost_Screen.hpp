#pragma once
// Sets the price per distance unit.
#include "Screens/Prices/OnePrice_Screen.hpp"

class Cost_Screen : public OnePrice_Screen {
protected:
    std::string title() const override;
    double& price() const override;
    std::string perWhat() const override;
};
