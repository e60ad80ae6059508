/*
 * Puts two half-scale buttons side by side, with ok as the default.
 */
#include "Items/Alerts/Alert_Policy.hpp"

void Alert_Policy::buildButtons() {
    addAnswerButton("more Info", 0.5, 120, 670, EventName::More_Info_Click);
    setDefaultButton(addAnswerButton("ok", 0.5, 350, 670, EventName::OK_Click));
}
