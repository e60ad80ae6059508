#pragma once
// The tariff plans: each with its name, its prices and when it takes over by itself;
// "Use" chooses it by hand, "Set" opens it for editing, a new plan starts as a copy of
// the first. Leads back to the price settings menu.
#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "Screens/BaseScreen.hpp"
#include "eigeneKlasse/TariffPlan.hpp"

class MySmallButton;
class MyMediumButton;
class MyLargeButton;
class MyTextfield;

class Tariffs_Screen : public BaseScreen {
public:
    static constexpr std::size_t kRows = TariffPlan::kMaxPlans;
    std::array<std::shared_ptr<MySmallButton>, kRows> useButtons, setButtons;
    std::array<std::shared_ptr<MyTextfield>, kRows> names, summaries;
    std::shared_ptr<MyMediumButton> newButton;  // while there is room for one more
    std::shared_ptr<MyLargeButton> backButton;

    // The plan the plan screen edits.
    static std::size_t edited;
    // How a plan is named where it has no name of its own: "Tariff 2".
    static std::string nameOf(const TariffPlan& plan, std::size_t index);
    // Its prices, and when it takes over or how waiting is charged, in two lines.
    static std::string summaryOf(const TariffPlan& plan);

    Tariffs_Screen();

protected:
    std::string title() const override;
    void build() override;
};
