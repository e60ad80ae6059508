#pragma once
// The yes/no dialog: "on_YES_Click" or "on_NO_Click".
#include "Items/Alerts/Alert_Base.hpp"

class Alert_Yes : public Alert_Base {
public:
    static constexpr const char* YES_Click = "on_YES_Click";
    static constexpr const char* NO_Click = "on_NO_Click";

protected:
    void buildButtons() override;
};
