#pragma once
// Totals over all stored routes (count, distance, time, revenue) and their export
// through the sharing sheet. Distances and revenues of routes recorded in different
// units or currencies are shown apart, one line each.
#include <array>
#include <memory>
#include <string>

#include "Screens/BaseScreen.hpp"

class MyMediumButton;
class MyLargeButton;
class MyTextfield;

class Statistics_Screen : public BaseScreen {
public:
    Statistics_Screen();

    // The texts of the totals, taken when the screen is built.
    std::string routes, distance, time, revenue;

    std::shared_ptr<MyTextfield> driverName;
    std::array<std::shared_ptr<MyTextfield>, 4> labels, values;  // routes, distance, time, revenue
    std::shared_ptr<MyMediumButton> exportButton;
    std::shared_ptr<MyLargeButton> backButton;

protected:
    std::string title() const override;
    void build() override;

private:
    void berechneWerte();
    void exportRoutes();
};
