/*
 * Turns a progress value into an eased one. The public Evaluate pins both ends, then passes what
 * lies between to the file-local Evaluate in double precision, where a switch picks the formula.
 * The power curves share In, Out and InOut, and the bounce curves all derive from OutBounce.
 * Nothing here keeps changing state, so calls do not depend on each other.
 */
#include "engine/tween/Easing.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;          // the customary 10% overshoot
// About 2.595. Each half of InOutBack covers only half the range, so it uses a larger constant
// than the one-sided curves.
constexpr double kBackInOut = kBack * 1.525;

// Four parabolas joined where they reach 1. n is d squared, so the first arc hits exactly 1 at t =
// 1/d; the later ones dip to 0.75, 0.9375 and 0.984375 at their middles. For t = 0.5 the second
// arc applies: t becomes about -0.045 and the result is 0.765625.
double OutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d) return n * t * t;
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// Repeated multiplication keeps the sign of a negative base, which OutBack needs when it cubes t -
// 1.
double Power(double t, int p) {
    double r = 1.0;
    for (int i = 0; i < p; ++i) r *= t;
    return r;
}

double In(double t, int p) { return Power(t, p); }
double Out(double t, int p) { return 1.0 - Power(1.0 - t, p); }
// The halves meet at 0.5. With p = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 -
// 0.25 / 2 = 0.875.
double InOut(double t, int p) {
    return t < 0.5 ? Power(2.0, p - 1) * Power(t, p) : 1.0 - Power(-2.0 * t + 2.0, p) / 2.0;
}

double Evaluate(Ease ease, double t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0 - std::cos(t * kPi / 2.0);
        case Ease::OutSine: return std::sin(t * kPi / 2.0);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0) / 2.0;
        case Ease::InQuad: return In(t, 2);
        case Ease::OutQuad: return Out(t, 2);
        case Ease::InOutQuad: return InOut(t, 2);
        case Ease::InCubic: return In(t, 3);
        case Ease::OutCubic: return Out(t, 3);
        case Ease::InOutCubic: return InOut(t, 3);
        case Ease::InQuart: return In(t, 4);
        case Ease::OutQuart: return Out(t, 4);
        case Ease::InOutQuart: return InOut(t, 4);
        case Ease::InQuint: return In(t, 5);
        case Ease::OutQuint: return Out(t, 5);
        case Ease::InOutQuint: return InOut(t, 5);
        case Ease::InExpo: return std::pow(2.0, 10.0 * t - 10.0);
        case Ease::OutExpo: return 1.0 - std::pow(2.0, -10.0 * t);
        case Ease::InOutExpo:
            return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
        case Ease::InCirc: return 1.0 - std::sqrt(1.0 - t * t);
        case Ease::OutCirc: return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
        case Ease::InOutCirc:
            return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                           : (std::sqrt(1.0 - Power(-2.0 * t + 2.0, 2)) + 1.0) / 2.0;
        case Ease::InBack: return (kBack + 1.0) * t * t * t - kBack * t * t;
        case Ease::OutBack: return 1.0 + (kBack + 1.0) * Power(t - 1.0, 3) + kBack * Power(t - 1.0, 2);
        case Ease::InOutBack:
            return t < 0.5 ? (Power(2.0 * t, 2) * ((kBackInOut + 1.0) * 2.0 * t - kBackInOut)) / 2.0
                           : (Power(2.0 * t - 2.0, 2) * ((kBackInOut + 1.0) * (t * 2.0 - 2.0) + kBackInOut) + 2.0) / 2.0;
        // A sine with a period of 0.3 in t under a growing power of two; OutElastic uses the same
        // period with a decaying one.
        case Ease::InElastic:
            return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((t * 10.0 - 10.75) * (2.0 * kPi / 3.0));
        case Ease::OutElastic:
            return std::pow(2.0, -10.0 * t) * std::sin((t * 10.0 - 0.75) * (2.0 * kPi / 3.0)) + 1.0;
        case Ease::InOutElastic: {
            constexpr double c = 2.0 * kPi / 4.5;
            return t < 0.5 ? -(std::pow(2.0, 20.0 * t - 10.0) * std::sin((20.0 * t - 11.125) * c)) / 2.0
                           : (std::pow(2.0, -20.0 * t + 10.0) * std::sin((20.0 * t - 11.125) * c)) / 2.0 + 1.0;
        }
        case Ease::InBounce: return 1.0 - OutBounce(1.0 - t);
        case Ease::OutBounce: return OutBounce(t);
        // Each half runs OutBounce over its full range at half height, the first one mirrored: t =
        // 0.25 gives (1 - 0.765625) / 2, about 0.117.
        case Ease::InOutBounce:
            return t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
    }
    // Reached only by a value that is not an enumerator, which then behaves as Linear.
    return t;
}

}  // namespace

// The negated comparison also catches NaN, which gives 0.
float Easing::Evaluate(Ease ease, float t) {
    // Exact endpoints: several formulas (Expo, Elastic) only approach them.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // The qualifier is needed: a plain Evaluate would find this member and call itself without
    // end.
    return static_cast<float>(engine::Evaluate(ease, static_cast<double>(t)));
}

const char* Easing::Name(Ease ease) {
    // Indexed by the enum's value, so the order must match Ease. EaseCount follows the last
    // enumerator, and an enumerator added without a name here would leave a null or shifted entry.
    static const char* const names[EaseCount] = {
        "Linear",
        "InSine", "OutSine", "InOutSine",
        "InQuad", "OutQuad", "InOutQuad",
        "InCubic", "OutCubic", "InOutCubic",
        "InQuart", "OutQuart", "InOutQuart",
        "InQuint", "OutQuint", "InOutQuint",
        "InExpo", "OutExpo", "InOutExpo",
        "InCirc", "OutCirc", "InOutCirc",
        "InBack", "OutBack", "InOutBack",
        "InElastic", "OutElastic", "InOutElastic",
        "InBounce", "OutBounce", "InOutBounce",
    };
    int i = static_cast<int>(ease);
    return i >= 0 && i < EaseCount ? names[i] : "Unknown";
}

}  // namespace engine
