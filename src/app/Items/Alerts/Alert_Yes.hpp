#pragma once
// The yes/no dialog: "on_YES_Click" or "on_NO_Click".
#include "Items/Alerts/Alert_Base.hpp"

class Alert_Yes : public Alert_Base {
protected:
    void buildButtons() override;
};
