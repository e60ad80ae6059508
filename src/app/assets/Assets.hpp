#pragma once
// The table of the app's own pictures, by asset path.
#include <memory>
#include <string>

#include "runtime/Graphics.hpp"

class Assets {
public:
    Assets() = delete;

    static constexpr const char* AlertBg = "assets/pictures/AlertBg.svg";
    static constexpr const char* ButtonBg = "assets/pictures/ButtonBg.svg";
    static constexpr const char* Taxipng = "assets/pictures/Taxipng.svg";
    static constexpr const char* Notipng = "assets/pictures/Notipng.svg";
    static constexpr const char* Recpng = "assets/pictures/Recpng.svg";
    static constexpr const char* BG = "assets/pictures/BG.svg";
    static constexpr const char* SplashBg = "assets/pictures/SplashBg.svg";
    static constexpr const char* CounterBg = "assets/pictures/CounterBg.svg";

    // The decoded picture, or nullptr when there is no image service or no such asset
    // (the control then shows nothing in its place).
    static std::shared_ptr<const rt::Image> picture(const std::string& asset);
};
