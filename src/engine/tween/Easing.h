#pragma once
// Easing curves for tweens. Every built-in curve maps 0 to exactly 0 and 1 to
// exactly 1, so a tween lands on its end value; in between Back and Elastic
// curves overshoot on purpose.
#include <functional>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

constexpr int EaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// An authored curve (an animation curve from content, say): progress 0..1 in, eased value out.
using EaseCurve = std::function<float(float)>;

class Easing {
public:
    // The value of `ease` at progress `t`; t outside 0..1 is clamped.
    static float Evaluate(Ease ease, float t);
    // Name of the curve, "OutQuad" for instance.
    static const char* Name(Ease ease);
};

}  // namespace engine
