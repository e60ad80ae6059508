#pragma once
// The first-start privacy dialog: "on_OK_Click" or "on_More_Info_Click". Its message
// keeps its own letter case, at size 25; its button labels are the same in every language.
#include "Items/Alerts/Alert_Base.hpp"

class Alert_Policy : public Alert_Base {
protected:
    void buildButtons() override;
    int messageSize() const override { return 25; }
    bool upperCaseMessage() const override { return false; }
};
