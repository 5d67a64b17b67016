#pragma once
// What the UI tweens need of their targets. The UI classes (images, canvas
// groups, rect transforms) satisfy these by having the members named here.
#include <concepts>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

template <typename T>
concept ColorTweenTarget = std::derived_from<T, Object> && requires(T& t, const T& ct, Color c) {
    { ct.GetColor() } -> std::convertible_to<Color>;
    t.SetColor(c);
};

template <typename T>
concept AlphaTweenTarget = std::derived_from<T, Object> && requires(T& t, const T& ct, float a) {
    { ct.Alpha() } -> std::convertible_to<float>;
    t.SetAlpha(a);
};

// Fades work on an alpha (canvas groups) or on a color's alpha channel (images).
template <typename T>
concept FadeTweenTarget = ColorTweenTarget<T> || AlphaTweenTarget<T>;

template <typename T>
concept AnchoredPositionTweenTarget = std::derived_from<T, Object> && requires(T& t, const T& ct, Vector2 v) {
    { ct.AnchoredPosition() } -> std::convertible_to<Vector2>;
    t.SetAnchoredPosition(v);
};

template <typename T>
concept PivotTweenTarget = std::derived_from<T, Object> && requires(T& t, const T& ct, Vector2 v) {
    { ct.Pivot() } -> std::convertible_to<Vector2>;
    t.SetPivot(v);
};

template <typename T>
concept SizeDeltaTweenTarget = std::derived_from<T, Object> && requires(T& t, const T& ct, Vector2 v) {
    { ct.SizeDelta() } -> std::convertible_to<Vector2>;
    t.SetSizeDelta(v);
};

}  // namespace engine
