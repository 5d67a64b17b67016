/*
 * Builds tweens and registers them with the TweenManager. Each transform shortcut checks its
 * target, wraps it in a getter and a setter, and passes these to a tweener; Play then attaches the
 * target and adds the tween. Sequences are added directly, with no target. The kill and query
 * calls look for a current World first and return 0 or false without one, while the creating calls
 * go straight to TweenManager::Current().
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// `end` moved to the angles closest to `start` (per axis, within 180 degrees).
float Closest(float start, float end) {
    // fmod leaves less than a full turn either way, so one correction is enough. From 350 to 10
    // the difference is -340, which becomes 20, and the result is 370: the same angle, reached by
    // the short way. Exactly 180 either way is left alone.
    float delta = std::fmod(end - start, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return start + delta;
}

// The hook rewrites the end from the start value it is given, since the start angles are not known
// when the tween is made. Without a hook the end angles are used as passed.
ValueTweener<Vector3>::StartHook RotationHook(RotateMode mode) {
    if (mode != RotateMode::Fast) return nullptr;
    return [](const Vector3& start, Vector3& end) {
        end = {Closest(start.x, end.x), Closest(start.y, end.y), Closest(start.z, end.z)};
    };
}

}  // namespace

// The target is set before the manager receives the tween. Add gets a copy of the pointer, because
// the last line moves it into the handle.
TweenHandle Tween::Play(std::shared_ptr<Tweener> tween, Object* target) {
    if (target) tween->SetTarget(target);
    TweenManager::Current().Add(tween);
    return TweenHandle(std::move(tween));
}

// Play gets no target here, so whatever the getter and setter capture has to outlive the tween.
TweenHandle Tween::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                         float duration, int vibrato, float elasticity) {
    return Play(std::make_shared<PunchTweener>(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity));
}

// The lambdas hold the raw pointer, so the target must also go to Play: that is what lets the
// tween stop once the object is destroyed.
TweenHandle Tween::Move(Transform* target, Vector3 end, float duration) {
    RequireTarget(target);
    return Play(std::make_shared<ValueTweener<Vector3>>([target] { return target->Position(); },
                                                        [target](Vector3 p) { target->SetPosition(p); }, end, duration),
                target);
}

TweenHandle Tween::LocalMove(Transform* target, Vector3 end, float duration) {
    RequireTarget(target);
    return Play(std::make_shared<ValueTweener<Vector3>>([target] { return target->LocalPosition(); },
                                                        [target](Vector3 p) { target->SetLocalPosition(p); }, end,
                                                        duration),
                target);
}

TweenHandle Tween::Scale(Transform* target, Vector3 end, float duration) {
    RequireTarget(target);
    return Play(std::make_shared<ValueTweener<Vector3>>([target] { return target->LocalScale(); },
                                                        [target](Vector3 s) { target->SetLocalScale(s); }, end,
                                                        duration),
                target);
}

// The null check is left to the Vector3 overload.
TweenHandle Tween::Scale(Transform* target, float end, float duration) {
    return Scale(target, Vector3(end, end, end), duration);
}

// The three angles are interpolated separately, not as one rotation. From 350 to 10 on an axis,
// Fast turns 20 degrees forward, while FastBeyond360 turns 340 degrees back.
TweenHandle Tween::Rotate(Transform* target, Vector3 endEuler, float duration, RotateMode mode) {
    RequireTarget(target);
    return Play(std::make_shared<ValueTweener<Vector3>>([target] { return target->EulerAngles(); },
                                                        [target](Vector3 e) { target->SetEulerAngles(e); }, endEuler,
                                                        duration, RotationHook(mode)),
                target);
}

// The hook compares against the local angles here, since it gets its start from this getter.
TweenHandle Tween::LocalRotate(Transform* target, Vector3 endEuler, float duration, RotateMode mode) {
    RequireTarget(target);
    return Play(std::make_shared<ValueTweener<Vector3>>([target] { return target->LocalEulerAngles(); },
                                                        [target](Vector3 e) { target->SetLocalEulerAngles(e); },
                                                        endEuler, duration, RotationHook(mode)),
                target);
}

// PunchTweener's constructor raises a vibrato below 1 to 1 and clamps elasticity to 0..1.
TweenHandle Tween::PunchScale(Transform* target, Vector3 punch, float duration, int vibrato, float elasticity) {
    RequireTarget(target);
    return Play(std::make_shared<PunchTweener>([target] { return target->LocalScale(); },
                                               [target](Vector3 s) { target->SetLocalScale(s); }, punch, duration,
                                               vibrato, elasticity),
                target);
}

// The qualifier is needed because inside Tween the plain name means this function. The sequence is
// registered while still empty, so its items have to be placed before it starts.
SequenceHandle Tween::Sequence() {
    auto sequence = std::make_shared<engine::Sequence>();
    TweenManager::Current().Add(sequence);
    return SequenceHandle(std::move(sequence));
}

// The interval must come first, as AppendCallback places the callback at the current end: a delay
// of 2 puts it at 2. A negative or NaN delay throws from AppendInterval.
TweenHandle Tween::DelayedCall(float delay, std::function<void()> callback, bool realTime) {
    SequenceHandle s = Sequence();
    s.AppendInterval(delay).AppendCallback(std::move(callback)).SetUpdate(realTime);
    return s;
}

// Without a world there is nothing to kill: these stay safe in destructors at shutdown.
int Tween::Kill(const Object* target, bool complete) {
    World* world = World::Current();
    return world ? world->System<TweenManager>().Kill(target, complete) : 0;
}

// Returns Kill's count.
int Tween::Complete(const Object* target) { return Kill(target, true); }

int Tween::KillAll(bool complete) {
    World* world = World::Current();
    return world ? world->System<TweenManager>().KillAll(complete) : 0;
}

// The world test comes first, so the system is not looked up without one.
bool Tween::IsTweening(const Object* target) {
    World* world = World::Current();
    return world && world->System<TweenManager>().IsTweening(target);
}

}  // namespace engine
