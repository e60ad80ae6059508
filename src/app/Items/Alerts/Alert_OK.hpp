#pragma once
// The one-button dialog: "on_OK_Click".
#include "Items/Alerts/Alert_Base.hpp"

class Alert_OK : public Alert_Base {
protected:
    void buildButtons() override;
};
