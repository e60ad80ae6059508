#pragma once
// The reminder settings dialog: what the reminder names (positions or routes) and whether
// it is set (ON or OFF). A press changes the setting at once and marks the pressed button
// in its group; the stored values are marked on opening; OK saves the state, then
// answers "on_OK_Click" and closes. Its header is the same in every language.
#include <memory>

#include "Items/Alerts/Alert_Base.hpp"
#include "runtime/Geometry.hpp"

class Alert_Noti : public Alert_Base {
public:
    static constexpr double kMarkSeconds = 0.3;
    static constexpr double kMarkAmount = 0.5;

    Alert_Noti();

protected:
    void buildButtons() override;
    void attachedToStage() override;

private:
    void choose(bool route);
    void chooseReminder(bool on);
    void onOK();
    // Removes the mark of `other` and marks `chosen` towards `colour`, both over 0.3 s.
    static void mark(const std::shared_ptr<Navibutton_Neu>& chosen, const std::shared_ptr<Navibutton_Neu>& other,
                     rt::Color colour);

    std::shared_ptr<Navibutton_Neu> positions_, routes_, on_, off_;
    bool opened_ = false;
};
