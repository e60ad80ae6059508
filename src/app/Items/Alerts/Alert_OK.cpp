/*
 * Centres a single full-size button, which is also the default.
 */
#include "Items/Alerts/Alert_OK.hpp"

#include "Sprache/Lang.hpp"

void Alert_OK::buildButtons() { setDefaultButton(addAnswerButton(Lang::ok, 1, 240, 650, EventName::OK_Click)); }
