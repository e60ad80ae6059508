/*
 * Loads the Notipng picture and adds nothing else to it.
 */
#include "Items/Notipic.hpp"

#include "assets/Assets.hpp"

Notipic::Notipic() : rt::Picture(Assets::picture(Assets::Notipng)) {}
