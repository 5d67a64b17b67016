#pragma once
// The tween facade over the current World's TweenManager.
//
//   Tween::Scale(transform, 1.05f, 0.5f).SetLoops(-1, LoopType::Yoyo);
//   Tween::Fade(canvasGroup, 0.0f, 0.25f).OnComplete([this] { EndHide(); });
//   Tween::Sequence().Append(Tween::PunchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f, 6, 0.2f))
//                    .AppendCallback([this] { Next(); });
//
// Tweens ease out-quad unless told otherwise (punches: linear) and run on
// scaled time unless SetUpdate(true). Target tweens take their target as the
// tween's target: they stop silently when it is destroyed, and Kill(target)
// finds them. Timing rules: Tweener.h; sequences: Sequence.h.
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/base/Exceptions.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/PunchTweener.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTargets.h"
#include "engine/tween/ValueTweener.h"

namespace engine {

class Object;
class Transform;

enum class RotateMode {
    Fast,           // the shortest way to the end angles (each axis turns at most 180 degrees)
    FastBeyond360,  // exactly from the current angles to the given ones, full turns included
};

class Tween {
public:
    // --- values ------------------------------------------------------------------
    // T is float, Vector2, Vector3 or Color (taken from `end`: write 1.0f, not 1).
    template <TweenValue T>
    static TweenHandle To(std::type_identity_t<std::function<T()>> getter,
                          std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
        return Play(std::make_shared<ValueTweener<T>>(std::move(getter), std::move(setter), end, duration));
    }
    static TweenHandle Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                             float duration, int vibrato = 10, float elasticity = 1.0f);

    // --- transforms ------------------------------------------------------------------
    static TweenHandle Move(Transform* target, Vector3 end, float duration);  // world position
    static TweenHandle LocalMove(Transform* target, Vector3 end, float duration);
    static TweenHandle Scale(Transform* target, Vector3 end, float duration);  // local scale
    static TweenHandle Scale(Transform* target, float end, float duration);    // uniform local scale
    // Euler angles in degrees, of the world or the local rotation.
    static TweenHandle Rotate(Transform* target, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
    static TweenHandle LocalRotate(Transform* target, Vector3 endEuler, float duration,
                                   RotateMode mode = RotateMode::Fast);
    // Punches the local scale and ends exactly at the scale it started from.
    static TweenHandle PunchScale(Transform* target, Vector3 punch, float duration, int vibrato = 10,
                                  float elasticity = 1.0f);

    // --- UI targets ------------------------------------------------------------------
    template <ColorTweenTarget T>
    static TweenHandle Color(T* target, engine::Color end, float duration) {
        RequireTarget(target);
        return Play(std::make_shared<ValueTweener<engine::Color>>([target] { return engine::Color(target->GetColor()); },
                                                                  [target](engine::Color c) { target->SetColor(c); },
                                                                  end, duration),
                    target);
    }
    // The alpha of a canvas group (Alpha/SetAlpha) or of a color (its alpha channel only).
    template <FadeTweenTarget T>
    static TweenHandle Fade(T* target, float endAlpha, float duration) {
        RequireTarget(target);
        if constexpr (AlphaTweenTarget<T>) {
            return Play(std::make_shared<ValueTweener<float>>([target] { return static_cast<float>(target->Alpha()); },
                                                              [target](float a) { target->SetAlpha(a); }, endAlpha,
                                                              duration),
                        target);
        } else {
            return Play(std::make_shared<ValueTweener<float>>(
                            [target] { return engine::Color(target->GetColor()).a; },
                            [target](float a) {
                                engine::Color c = target->GetColor();
                                c.a = a;
                                target->SetColor(c);
                            },
                            endAlpha, duration),
                        target);
        }
    }
    template <AnchoredPositionTweenTarget T>
    static TweenHandle AnchorPos(T* target, Vector2 end, float duration) {
        RequireTarget(target);
        return Play(std::make_shared<ValueTweener<Vector2>>([target] { return Vector2(target->AnchoredPosition()); },
                                                            [target](Vector2 v) { target->SetAnchoredPosition(v); },
                                                            end, duration),
                    target);
    }
    template <PivotTweenTarget T>
    static TweenHandle Pivot(T* target, Vector2 end, float duration) {
        RequireTarget(target);
        return Play(std::make_shared<ValueTweener<Vector2>>([target] { return Vector2(target->Pivot()); },
                                                            [target](Vector2 v) { target->SetPivot(v); }, end,
                                                            duration),
                    target);
    }
    template <SizeDeltaTweenTarget T>
    static TweenHandle SizeDelta(T* target, Vector2 end, float duration) {
        RequireTarget(target);
        return Play(std::make_shared<ValueTweener<Vector2>>([target] { return Vector2(target->SizeDelta()); },
                                                            [target](Vector2 v) { target->SetSizeDelta(v); }, end,
                                                            duration),
                    target);
    }

    // --- sequences and calls ------------------------------------------------------------
    static SequenceHandle Sequence();
    // Runs `callback` once `delay` seconds have passed (scaled time unless realTime).
    static TweenHandle DelayedCall(float delay, std::function<void()> callback, bool realTime = false);

    // --- by target ------------------------------------------------------------------
    // Kills the tweens and sequences whose target is `target` (with `complete`, completes
    // them first); returns how many. Tweens inside sequences are left to their sequence.
    // Without a world these do nothing (making a tween without one is an error).
    static int Kill(const Object* target, bool complete = false);
    static int Complete(const Object* target);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);

private:
    static TweenHandle Play(std::shared_ptr<Tweener> tween, Object* target = nullptr);
    static void RequireTarget(const void* target) {
        if (!target) throw ArgumentException("Tween: the target is null");
    }
};

}  // namespace engine
