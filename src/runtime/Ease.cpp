/*
 * Turns linear progress into eased progress with one switch over the curve; the power curves share
 * three helpers that take the exponent.
 */
#include <cmath>
#include <numbers>

#include "Tween.hpp"

namespace rt {

namespace {
double powIn(double t, int n) { return std::pow(t, n); }
double powOut(double t, int n) { return 1 - std::pow(1 - t, n); }
// Two mirrored halves that meet at 0.5: with n = 2, 0.25 gives 0.125 and 0.75 gives 0.875.
double powInOut(double t, int n) { return t < 0.5 ? std::pow(2 * t, n) / 2 : 1 - std::pow(2 * (1 - t), n) / 2; }
}  // namespace

double applyEase(Ease e, double t) {
    // Progress before the start or past the end holds the end value, so 1.2 eases like 1.
    t = std::clamp(t, 0.0, 1.0);
    using std::numbers::pi;
    switch (e) {
    case Ease::Linear:
        return t;
    case Ease::QuadIn:
        return powIn(t, 2);
    case Ease::QuadOut:
        return powOut(t, 2);
    case Ease::QuadInOut:
        return powInOut(t, 2);
    case Ease::CubicIn:
        return powIn(t, 3);
    case Ease::CubicOut:
        return powOut(t, 3);
    case Ease::CubicInOut:
        return powInOut(t, 3);
    case Ease::QuintIn:
        return powIn(t, 5);
    case Ease::QuintOut:
        return powOut(t, 5);
    case Ease::QuintInOut:
        return powInOut(t, 5);
    case Ease::SineIn:
        return 1 - std::cos(t * pi / 2);
    case Ease::SineOut:
        return std::sin(t * pi / 2);
    case Ease::SineInOut:
        return (1 - std::cos(t * pi)) / 2;
    }
    return t;
}

}  // namespace rt
