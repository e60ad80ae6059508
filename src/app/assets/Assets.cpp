/*
 * Asks the platform's image loader on each call and keeps nothing itself.
 */
#include "assets/Assets.hpp"

#include "runtime/Services.hpp"

std::shared_ptr<const rt::Image> Assets::picture(const std::string& asset) {
    rt::ImageLoader* images = rt::platform().images;
    return images ? images->asset(asset) : nullptr;
}
