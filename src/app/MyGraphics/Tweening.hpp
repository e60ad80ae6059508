#pragma once
// The one tween engine of the app: the clock of the shown stage.
#include "runtime/Clock.hpp"
#include "runtime/Services.hpp"
#include "runtime/Stage.hpp"
#include "runtime/Tween.hpp"

inline rt::Tweens& appTweens() { return rt::platform().stage->clock().tweens(); }
