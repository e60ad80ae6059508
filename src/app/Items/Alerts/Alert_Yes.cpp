/*
 * Places yes on the left as the default and no beside it.
 */
#include "Items/Alerts/Alert_Yes.hpp"

#include "Sprache/Lang.hpp"

void Alert_Yes::buildButtons() {
    setDefaultButton(addAnswerButton(Lang::yes, 0.5, 120, 670, EventName::YES_Click));
    addAnswerButton(Lang::no, 0.5, 350, 670, EventName::NO_Click);
}
