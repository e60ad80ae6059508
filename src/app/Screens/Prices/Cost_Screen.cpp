/*
 * Binds the one-price screen to AppVars::preis, labelled with currency and unit, as in "Euro/km".
 */
#include "Screens/Prices/Cost_Screen.hpp"

#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"

std::string Cost_Screen::title() const { return Lang::cost_per_unit; }
double& Cost_Screen::price() const { return AppVars::preis; }
std::string Cost_Screen::perWhat() const { return AppVars::currency + "/" + AppVars::unit; }
