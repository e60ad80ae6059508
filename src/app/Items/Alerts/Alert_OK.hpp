#pragma once
// The one-button dialog: "on_OK_Click".
#include "Items/Alerts/Alert_Base.hpp"

class Alert_OK : public Alert_Base {
public:
    static constexpr const char* OK_Click = "on_OK_Click";

protected:
    void buildButtons() override;
};
