#pragma once
// The first-start privacy dialog: "on_OK_Click" or "on_More_Info_Click". Its message
// keeps its own letter case, at size 25; its button labels are the same in every language.
#include "Items/Alerts/Alert_Base.hpp"

class Alert_Policy : public Alert_Base {
public:
    static constexpr const char* OK_Click = "on_OK_Click";
    static constexpr const char* More_Info_Click = "on_More_Info_Click";

protected:
    void buildButtons() override;
    int messageSize() const override { return 25; }
    bool upperCaseMessage() const override { return false; }
};
