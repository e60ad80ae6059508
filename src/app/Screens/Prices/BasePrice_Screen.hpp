#pragma once
// Sets the base price, charged once per trip.
#include "Screens/Prices/OnePrice_Screen.hpp"

class BasePrice_Screen : public OnePrice_Screen {
protected:
    std::string title() const override;
    double& price() const override;
    std::string perWhat() const override;
};
