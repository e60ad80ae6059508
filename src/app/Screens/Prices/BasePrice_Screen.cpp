/*
 * Binds the one-price screen to AppVars::grundpreis; price() returns a reference, so confirming
 * writes the setting itself.
 */
#include "Screens/Prices/BasePrice_Screen.hpp"

#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"

std::string BasePrice_Screen::title() const { return Lang::base_price; }
double& BasePrice_Screen::price() const { return AppVars::grundpreis; }
std::string BasePrice_Screen::perWhat() const { return AppVars::currency; }
